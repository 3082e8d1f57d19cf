#pragma once
#include <chrono>

namespace hh {

/// Wall time of the renderer's passes, for measuring where a frame goes. On, each lap waits for the GL to finish
/// what was issued (which serialises the frame a little); off, it never touches the GL or the clock.
class GlPassTimer {
public:
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool Enabled() const { return m_Enabled; }

    /// Starts the first lap.
    void Start();
    /// Milliseconds since the last lap (or the start) once the GL has done the work issued; 0 when off.
    double Lap();

private:
    bool m_Enabled = false;
    std::chrono::steady_clock::time_point m_LapStart;
};

} // namespace hh
