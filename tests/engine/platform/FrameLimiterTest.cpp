#include <gtest/gtest.h>

#include "engine/platform/FrameLimiter.h"

namespace hh {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(NextFrameDeadline, StepsOnePeriodAndForgivesStalls) {
    const Clock::time_point start{};
    const auto period = milliseconds(16);
    // On time or a little late: keep the rhythm.
    EXPECT_EQ(NextFrameDeadline(start, start + milliseconds(5), period), start + period);
    EXPECT_EQ(NextFrameDeadline(start, start + milliseconds(30), period), start + period);
    // More than a period behind: start over from now instead of racing to catch up.
    EXPECT_EQ(NextFrameDeadline(start, start + milliseconds(100), period), start + milliseconds(100));
}

} // namespace
} // namespace hh
