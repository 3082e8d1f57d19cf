/*
 * Checks how RewardItemData fills itself from its table row and how it words a power-up from kind
 * and value. Id 59999 serves both tests as an item without row data.
 */
#include "game/data/RewardItemData.h"

#include <gtest/gtest.h>

#include "game/data/GameDataFixture.h"

namespace hh::game {
namespace {

using RewardItemDataFixture = test::GameDataFixture;

TEST_F(RewardItemDataFixture, TakesKindValueAndTimeFromItsRow) {
    const RewardItemData powder(-4, 50002);
    EXPECT_EQ(powder.RewardTypeId(), 3);
    EXPECT_FLOAT_EQ(powder.RewardValue(), 2.0f);
    EXPECT_FLOAT_EQ(powder.Time(), 10.0f);
    // The row's duration of 10 does not set an expire time at construction.
    EXPECT_FLOAT_EQ(powder.ExpireTime(), 0.0f);

    const RewardItemData unknown(-5, 59999);
    EXPECT_EQ(unknown.RewardTypeId(), 0);
    EXPECT_FLOAT_EQ(unknown.RewardValue(), 0.0f);
    EXPECT_FLOAT_EQ(unknown.Time(), 0.0f);
}

TEST_F(RewardItemDataFixture, PowerUpTextLabelsKindAndValue) {
    struct Case {
        int64_t kind;
        float value;
        const char* text;
    };
    // Kinds 1 to 3 have a label; others keep the separator with no label, so kind 4 gives " x 3".
    // Whole values drop their decimals.
    const Case cases[] = {{1, 1.5f, "MOVE SPEED x 1.5"}, {2, 2.0f, "MAX LOAD x 2"},
                          {3, 2.0f, "POWER GET x 2"},    {4, 3.0f, " x 3"},
                          {5, 0.25f, " x 0.25"},         {0, 1.1f, " x 1.1"}};
    for (const Case& c : cases) {
        RewardItemData item(-1, 59999);
        item.SetRewardTypeId(c.kind);
        item.SetRewardValue(c.value);
        EXPECT_EQ(item.PowerUpText(), c.text) << "kind " << c.kind;
    }
}

} // namespace
} // namespace hh::game
