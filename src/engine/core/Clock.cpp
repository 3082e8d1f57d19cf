/*
 * Advances game time and splits it into fixed steps; BeginFrame must run first, as it fills the
 * accumulator that TakeFixedSteps drains.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace hh {

void Clock::BeginFrame(float unscaledDelta) {
    // Written negated so that NaN also becomes 0.
    if (!(unscaledDelta >= 0.0f))
        unscaledDelta = 0.0f;
    m_UnscaledDeltaTime = unscaledDelta;
    m_UnscaledTime += unscaledDelta;
    m_DeltaTime = unscaledDelta * m_TimeScale;
    m_Time += m_DeltaTime;
    m_Accumulator += m_DeltaTime;
    ++m_FrameCount;
}

int Clock::TakeFixedSteps() {
    // A small epsilon keeps 1/60 s frames from losing a step to rounding.
    constexpr double kEpsilon = 1e-7;
    int steps = static_cast<int>(std::floor((m_Accumulator + kEpsilon) / kFixedDelta));
    if (steps > kMaxFixedStepsPerFrame) {
        steps = kMaxFixedStepsPerFrame;
        // Keeps only the partial step: a 2 s frame owes 100 steps, runs 5 and drops 95.
        m_Accumulator = std::fmod(m_Accumulator, static_cast<double>(kFixedDelta));
    } else {
        m_Accumulator -= steps * static_cast<double>(kFixedDelta);
    }
    if (m_Accumulator < 0.0)
        m_Accumulator = 0.0;
    m_FixedTime += steps * static_cast<double>(kFixedDelta);
    return steps;
}

} // namespace hh
