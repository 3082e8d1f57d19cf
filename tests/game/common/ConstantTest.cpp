#include "game/common/Constant.h"

#include <gtest/gtest.h>

#include "engine/core/LayerTable.h"

namespace hh::game {
namespace {

TEST(ConstantLayer, IdsResolveByNameAndAMissingNameIsNoLayer) {
    LayerTable layers;
    layers.SetName(8, "Player");
    layers.SetName(9, "Weight");
    layers.SetName(10, "FinishZone");
    Constant::Layer::Resolve(layers);
    EXPECT_EQ(Constant::Layer::DefaultLayerId(), 0);
    EXPECT_EQ(Constant::Layer::UILayerId(), 5);
    EXPECT_EQ(Constant::Layer::PlayerLayerId(), 8);
    EXPECT_EQ(Constant::Layer::WeightLayerId(), 9);
    EXPECT_EQ(Constant::Layer::FinishZoneLayerId(), 10);
    EXPECT_EQ(Constant::Layer::TrainningZoneLayerId(), LayerTable::kNone);

    // Renaming a layer later changes nothing until the ids are resolved again.
    layers.SetName(11, "TrainningZone");
    EXPECT_EQ(Constant::Layer::TrainningZoneLayerId(), LayerTable::kNone);
    Constant::Layer::Resolve(layers);
    EXPECT_EQ(Constant::Layer::TrainningZoneLayerId(), 11);
}

} // namespace
} // namespace hh::game
