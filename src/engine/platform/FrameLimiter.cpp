/*
 * Paces a loop by sleeping to a moving deadline, each computed from the last deadline rather than
 * the wake-up time, so small oversleeps do not add up.
 */
#include "engine/platform/FrameLimiter.h"

#include <thread>

#include "engine/core/Assert.h"

namespace hh {

std::chrono::steady_clock::time_point NextFrameDeadline(std::chrono::steady_clock::time_point previous,
                                                        std::chrono::steady_clock::time_point now,
                                                        std::chrono::steady_clock::duration period) {
    auto next = previous + period;
    // With a 16 ms period and the last deadline at 100, now = 130 gives 116 (no sleep), while now
    // = 140 is past 132 and gives 140.
    return next + period < now ? now : next;
}

FrameLimiter::FrameLimiter(double framesPerSecond)
    : m_Period(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / framesPerSecond))),
      m_Deadline(std::chrono::steady_clock::now()) {
    HH_ASSERT(framesPerSecond > 0.0, "a frame cap needs a positive rate");
}

void FrameLimiter::Wait() {
    m_Deadline = NextFrameDeadline(m_Deadline, std::chrono::steady_clock::now(), m_Period);
    std::this_thread::sleep_until(m_Deadline);
}

} // namespace hh
