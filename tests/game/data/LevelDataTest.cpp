/*
 * Checks the strength thresholds of levels and the search from a strength back to its level. The
 * static functions are pure arithmetic on the level; a record gives the same answers for the level
 * it holds.
 */
#include "game/data/LevelData.h"

#include <limits>

#include <gtest/gtest.h>

namespace hh::game {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max();

TEST(LevelData, StrengthThresholdsPerLevel) {
    struct Case {
        int32_t level;
        int64_t base, required, next;
    };
    // Each level spans 50 more than the one before, and the next threshold is base plus span:
    // level 2 has 250 + 200 = 450. A negative level keeps base 0, but its span still follows the
    // formula: 100 - 150 = -50.
    const Case cases[] = {
        {0, 0, 100, 100},
        {1, 100, 150, 250},
        {2, 250, 200, 450},
        {3, 450, 250, 700},
        {4, 700, 300, 1000},
        {5, 1000, 350, 1350},
        {-3, 0, -50, -50},
        // Far beyond play the sums saturate instead of wrapping.
        {kMaxLevel, kMax, 100 + 50 * int64_t{kMaxLevel}, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelData::GetLevelStrengthBase(c.level), c.base) << "level " << c.level;
        EXPECT_EQ(LevelData::GetLevelStrengthRequired(c.level), c.required) << "level " << c.level;
        EXPECT_EQ(LevelData::GetNextLevelRequired(c.level), c.next) << "level " << c.level;
    }
    const LevelData record(-1, 80000, 2);
    EXPECT_EQ(record.LevelStrengthBase(), 250);
    EXPECT_EQ(record.NextLevelRequired(), 450);
}

TEST(LevelData, LevelFindWithStrength) {
    struct Case {
        int64_t strength;
        int32_t level;
    };
    // A threshold still belongs to the lower level: 100 finds level 0 and 101 finds level 1.
    const Case cases[] = {{-5, 0}, {0, 0}, {100, 0}, {101, 1}, {250, 1}, {251, 2}, {1350, 5}, {1351, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelData::LevelFindWithStrength(c.strength), c.level) << "strength " << c.strength;

    // The largest strength finds the first level whose threshold saturates.
    const int32_t top = LevelData::LevelFindWithStrength(kMax);
    EXPECT_EQ(LevelData::GetNextLevelRequired(top), kMax);
    EXPECT_LT(LevelData::GetNextLevelRequired(top - 1), kMax);
}

} // namespace
} // namespace hh::game
