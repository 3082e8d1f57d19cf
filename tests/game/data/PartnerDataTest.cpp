/*
 * Checks what a partner takes from its table row and how its upgrade cost, power speed and cycle
 * reward are computed. Amounts are 64-bit and stop at the maximum instead of wrapping. The
 * strength and the level record decide the cost and the speed, and the reward is the speed applied
 * to the length of a cycle.
 */
#include "game/data/PartnerData.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "game/common/Constant.h"
#include "game/data/GameDataFixture.h"

namespace hh::game {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int32_t kBuddy = 18001;

struct PartnerDataFixture : test::GameDataFixture {
    // The base fixture has already registered the row types, so the partner's row can join the
    // hero's.
    PartnerDataFixture() { AddRows<DRPlayer>({"\t18001\tBuddy\t4.5\t3\t1\t2\t0.5\t0.002\t25"}); }

    static PartnerData Partner(int64_t strength, int32_t level) {
        PartnerData partner(-2, kBuddy, strength, true);
        partner.SetLevelData(std::make_shared<LevelData>(-1, 80000, level));
        return partner;
    }
};

TEST_F(PartnerDataFixture, ConstructionTakesTheRowsRequirementAndAPartnerPowerUpList) {
    const PartnerData partner(-2, kBuddy, 7, true);
    EXPECT_EQ(partner.Strength(), 7);
    EXPECT_EQ(partner.Power(), 0);
    EXPECT_EQ(partner.Name(), "Buddy");
    EXPECT_FLOAT_EQ(partner.BaseMoveSpeed(), 4.5f);
    EXPECT_TRUE(partner.IsUnlocked());
    EXPECT_EQ(partner.UnlockRequired(), 25);
    EXPECT_EQ(partner.MaxCarryCount(), 8);
    ASSERT_EQ(partner.PowerUpDataDic().size(), 1u);
    EXPECT_TRUE(partner.PowerUpDataDic().at(Constant::RewardItemType::PartnerLevelUp).empty());

    // Zero stands for no saved strength, so this partner starts with 3 from its row.
    EXPECT_EQ(PartnerData(-2, kBuddy, 0, false).Strength(), 3) << "no saved strength takes the row's BaseStrength";

    // The caller asks for an unlocked partner, but the missing row overrides that. The carry count
    // of 8 does not depend on the row.
    const PartnerData unknown(-3, 12345, 9, true);
    EXPECT_FALSE(unknown.IsUnlocked()) << "without a row the partner stays locked";
    EXPECT_EQ(unknown.UnlockRequired(), 0);
    EXPECT_EQ(unknown.MaxCarryCount(), 8);
}

TEST_F(PartnerDataFixture, UpgradeCostAndPowerSpeed) {
    struct Case {
        int64_t strength;
        int32_t level;
        int64_t nextLevelPower;
        int64_t powerSpeed;
    };
    const Case cases[] = {
        {1, 0, 54, 191},   {2, 0, 56, 198},   {10, 0, 74, 261},       {1, 1, 86, 300},
        {1, 2, 181, 633},  {100, 0, 1696, 5928}, {kMax, 0, kMax, kMax}, {1, 40, kMax, kMax},
    };
    for (const Case& c : cases) {
        const PartnerData partner = Partner(c.strength, c.level);
        EXPECT_EQ(partner.NextLevelPower(), c.nextLevelPower) << "strength " << c.strength << " level " << c.level;
        EXPECT_EQ(partner.GetPowerSpeed(), c.powerSpeed) << "strength " << c.strength << " level " << c.level;
    }
}

TEST_F(PartnerDataFixture, ACycleIsPaidByItsLengthRoundedUp) {
    const PartnerData partner = Partner(1, 0); // 191 Power a minute
    struct Case {
        float seconds;
        int64_t reward;
    };
    // 61 seconds at 191 a minute give 194.18, rounded up to 195, and even 0.01 seconds pay 1. Zero
    // and negative lengths pay nothing.
    const Case cases[] = {{60.0f, 191}, {61.0f, 195}, {0.0f, 0}, {0.01f, 1}, {-30.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(partner.GetCycleReward(c.seconds), c.reward) << c.seconds << " s";

    const PartnerData top = Partner(kMax, 0);
    EXPECT_EQ(top.GetCycleReward(120.0f), kMax) << "a reward past the 64-bit range saturates";
    // NaN must be caught before the conversion to an integer, where it has no defined result.
    EXPECT_EQ(top.GetCycleReward(std::numeric_limits<float>::quiet_NaN()), 0);
}

} // namespace
} // namespace hh::game
