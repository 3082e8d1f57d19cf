/*
 * Checks that a weight record takes its values from the DRWeight row of its type id, and that it
 * falls back to defaults when the table has no such row.
 */
#include "game/data/WeightData.h"

#include <gtest/gtest.h>

#include "game/data/DRWeight.h"
#include "game/data/GameDataFixture.h"

namespace hh::game {
namespace {

struct WeightDataFixture : test::GameDataFixture {
    // The second column is left empty; the first test reads the last four numbers back as weight,
    // reward, carry limit and scale.
    WeightDataFixture() { AddRows<DRWeight>({"\t28001\t\tWooden Kettlebell\t8\t170\t10\t1.25"}); }
};

TEST_F(WeightDataFixture, AKindWithARowTakesItsValuesAndTheOwner) {
    const WeightData data(-4, 28001, -2);
    EXPECT_EQ(data.Id(), -4);
    EXPECT_EQ(data.TypeId(), 28001);
    EXPECT_EQ(data.OwnerId(), -2);
    EXPECT_EQ(data.Name(), "Wooden Kettlebell");
    EXPECT_EQ(data.Weight(), 8);
    EXPECT_EQ(data.Reward(), 170);
    EXPECT_EQ(data.MaxCarryCount(), 10);
    EXPECT_FLOAT_EQ(data.InitScale(), 1.25f);
    EXPECT_FALSE(data.IsPickedUp());
    EXPECT_EQ(data.GroupName(), "Weight_Wooden Kettlebell");
}

TEST_F(WeightDataFixture, AKindWithoutARowWeighsNothingAndHasNoOwner) {
    const WeightData data(-5, 28999, -2);
    // The owner -2 passed in is dropped as well.
    EXPECT_EQ(data.OwnerId(), 0);
    EXPECT_EQ(data.Weight(), 0);
    EXPECT_EQ(data.Reward(), 0);
    EXPECT_EQ(data.Name(), "");
    EXPECT_FLOAT_EQ(data.InitScale(), 1.0f);
    EXPECT_EQ(data.GroupName(), "Weight_");
}

} // namespace
} // namespace hh::game
