/*
 * Pins the edges of the float to int64_t conversion and of saturating add, subtract and multiply:
 * a result past the range becomes the nearer limit, and one inside it stays exact.
 */
#include "game/data/SaturatingMath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace hh::game {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(TruncateToInt64, TruncatesTowardZeroAndSaturatesWithoutUndefinedBehaviour) {
    struct Case {
        float in;
        int64_t out;
    };
    // Floats just below 2^63 are 2^39 apart, so the largest is 2^63 - 2^39 = 9223371487098961920
    // and must convert exactly. The next one, 2^63, is already one past kMax. NaN has no nearer
    // end and gives 0.
    const Case cases[] = {
        {0.0f, 0},
        {1.9f, 1},
        {-1.9f, -1},
        {4.5f * 32.0f, 144},
        {std::ldexp(1.0f, 62), int64_t{1} << 62},
        {std::nextafter(std::ldexp(1.0f, 63), 0.0f), 9223371487098961920},
        {std::ldexp(1.0f, 63), kMax},
        {std::numeric_limits<float>::max(), kMax},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::ldexp(1.0f, 63), kMin},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateToInt64(c.in), c.out) << "input " << c.in;
}

TEST(SaturatingMath, AddSubMulClampAtTheEnds) {
    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(SaturatingAdd(40, 2), 42);
    EXPECT_EQ(SaturatingSub(kMin, 1), kMin);
    // 0 - kMin is 2^63, one more than kMax.
    EXPECT_EQ(SaturatingSub(0, kMin), kMax);
    EXPECT_EQ(SaturatingSub(250, 100), 150);
    EXPECT_EQ(SaturatingMul(int64_t{1} << 40, int64_t{1} << 30), kMax);
    EXPECT_EQ(SaturatingMul(-(int64_t{1} << 40), int64_t{1} << 30), kMin);
    EXPECT_EQ(SaturatingMul(25, 4), 100);
}

} // namespace
} // namespace hh::game
