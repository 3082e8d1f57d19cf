/*
 * Measures milliseconds between laps by draining the GL with glFinish before reading a steady
 * clock, each lap's end being the next one's start.
 */
#include "engine/render/GlPassTimer.h"

#include "engine/render/GlApi.h"

namespace hh {

void GlPassTimer::Start() {
    if (!m_Enabled)
        return;
    glFinish();
    m_LapStart = std::chrono::steady_clock::now();
}

double GlPassTimer::Lap() {
    if (!m_Enabled)
        return 0.0;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    const double millis = std::chrono::duration<double, std::milli>(now - m_LapStart).count();
    m_LapStart = now;
    return millis;
}

} // namespace hh
