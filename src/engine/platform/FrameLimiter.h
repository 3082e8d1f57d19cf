#pragma once
#include <chrono>

namespace hh {

/// The next frame deadline: one period after the last, or from now when the loop fell more than a period behind
/// (so a stall is not paid back with a burst of unpaced frames).
std::chrono::steady_clock::time_point NextFrameDeadline(std::chrono::steady_clock::time_point previous,
                                                        std::chrono::steady_clock::time_point now,
                                                        std::chrono::steady_clock::duration period);

/// Paces frames by sleeping when the display gives no vsync.
class FrameLimiter {
public:
    explicit FrameLimiter(double framesPerSecond);
    /// Sleeps until the next frame is due.
    void Wait();

private:
    std::chrono::steady_clock::duration m_Period;
    std::chrono::steady_clock::time_point m_Deadline;
};

} // namespace hh
