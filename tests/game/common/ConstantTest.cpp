/*
 * Checks how layer names become ids and where those ids live. Resolve turns a LayerTable into a
 * set of ids, the test stores that set in the current context, and the Constant::Layer accessors
 * read it from there. A nested context therefore hides the outer one's ids until it ends.
 */
#include "game/common/Constant.h"

#include <gtest/gtest.h>

#include "engine/core/LayerTable.h"
#include "support/CurrentGame.h"

namespace hh::game {
namespace {

// Returns the first id that is a layer, or kNone when all seven are missing, so one comparison
// covers every accessor.
int AnyLayerId() {
    for (int id : {Constant::Layer::DefaultLayerId(), Constant::Layer::UILayerId(), Constant::Layer::PlayerLayerId(),
                   Constant::Layer::WeightLayerId(), Constant::Layer::FinishZoneLayerId(),
                   Constant::Layer::TrainningZoneLayerId(), Constant::Layer::WaitingWeightLayerId()})
        if (id != LayerTable::kNone)
            return id;
    return LayerTable::kNone;
}

TEST(ConstantLayer, IdsResolveByNameAndAMissingNameIsNoLayer) {
    // Default and UI are not named here, yet they resolve to 0 and 5; TrainningZone is left out on
    // purpose as the missing name.
    LayerTable layers;
    layers.SetName(8, "Player");
    layers.SetName(9, "Weight");
    layers.SetName(10, "FinishZone");
    layers.SetName(12, "WaitingWeight");
    {
        hh::test::CurrentGame current;
        current.context.layers = Constant::Layer::Resolve(layers);
        EXPECT_EQ(Constant::Layer::DefaultLayerId(), 0);
        EXPECT_EQ(Constant::Layer::UILayerId(), 5);
        EXPECT_EQ(Constant::Layer::PlayerLayerId(), 8);
        EXPECT_EQ(Constant::Layer::WeightLayerId(), 9);
        EXPECT_EQ(Constant::Layer::FinishZoneLayerId(), 10);
        EXPECT_EQ(Constant::Layer::WaitingWeightLayerId(), 12);
        EXPECT_EQ(Constant::Layer::TrainningZoneLayerId(), LayerTable::kNone);

        // Renaming a layer later changes nothing until the ids are resolved again.
        layers.SetName(11, "TrainningZone");
        EXPECT_EQ(Constant::Layer::TrainningZoneLayerId(), LayerTable::kNone);
        current.context.layers = Constant::Layer::Resolve(layers);
        EXPECT_EQ(Constant::Layer::TrainningZoneLayerId(), 11);

        // Becomes current while the outer context is still alive, and nothing has been resolved
        // into it.
        hh::test::CurrentGame fresh;
        EXPECT_EQ(AnyLayerId(), LayerTable::kNone) << "a context resolves its own ids";
    }
    EXPECT_EQ(AnyLayerId(), LayerTable::kNone) << "outside every context no id is a layer";
}

} // namespace
} // namespace hh::game
