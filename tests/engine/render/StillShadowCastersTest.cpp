#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/StillShadowCasters.h"

namespace hh {
namespace {

using Caster = StillShadowCasters::Caster;

Caster At(float x, MeshId mesh = 1) { return {glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}), mesh}; }

std::vector<bool> KeptOf(const StillShadowCasters& casters, size_t count) {
    std::vector<bool> kept;
    for (size_t i = 0; i < count; ++i)
        kept.push_back(casters.Kept(i));
    return kept;
}

// Three frames to stand still, one settled caster enough to draw the kept map again.
TEST(StillShadowCastersTest, CastersThatStandStillGoIntoTheKeptMapAndOneThatMovesDrawsItAnew) {
    StillShadowCasters casters(3, 1);
    std::vector<Caster> frame = {At(0.0f), At(5.0f), At(9.0f, 2)};
    casters.Update(frame, false);
    EXPECT_TRUE(casters.RedrawKept()) << "the first frame has no kept map yet";
    EXPECT_EQ(KeptOf(casters, 3), (std::vector<bool>{false, false, false}));
    for (int i = 0; i < 2; ++i) {
        frame[1] = At(6.0f + static_cast<float>(i)); // the second walks on
        casters.Update(frame, false);
        EXPECT_FALSE(casters.RedrawKept()) << "frame " << i;
    }
    frame[1] = At(8.0f);
    casters.Update(frame, false);
    EXPECT_TRUE(casters.RedrawKept()) << "two settled";
    EXPECT_EQ(KeptOf(casters, 3), (std::vector<bool>{true, false, true}));
    frame[1] = At(9.0f);
    casters.Update(frame, false);
    EXPECT_FALSE(casters.RedrawKept()) << "only the moving one changed";
    EXPECT_EQ(KeptOf(casters, 3), (std::vector<bool>{true, false, true}));

    // The same place with another mesh is another caster: the kept one went.
    frame[2].mesh = 3;
    casters.Update(frame, false);
    EXPECT_TRUE(casters.RedrawKept());
    EXPECT_EQ(KeptOf(casters, 3), (std::vector<bool>{true, false, false}));
    casters.Update(frame, true);
    EXPECT_TRUE(casters.RedrawKept()) << "a new light box loses the kept map";
    EXPECT_EQ(casters.KeptCount(), 1u);
    // A kept caster gone from the frame leaves its shadow in the kept map; the one that stopped walking joins it.
    frame.erase(frame.begin());
    casters.Update(frame, false);
    EXPECT_TRUE(casters.RedrawKept());
    EXPECT_EQ(KeptOf(casters, 2), (std::vector<bool>{true, false}));
}

TEST(StillShadowCastersTest, SettledCastersWaitForEnoughOfThemBeforeTheKeptMapIsDrawnAgain) {
    StillShadowCasters casters(1, 3);
    std::vector<Caster> frame = {At(0.0f), At(1.0f)};
    casters.Update(frame, false);
    casters.Update(frame, false);
    EXPECT_FALSE(casters.RedrawKept()) << "two settled, under three";
    EXPECT_EQ(KeptOf(casters, 2), (std::vector<bool>{false, false}));
    frame.push_back(At(2.0f));
    casters.Update(frame, false);
    casters.Update(frame, false);
    EXPECT_TRUE(casters.RedrawKept());
    EXPECT_EQ(KeptOf(casters, 3), (std::vector<bool>{true, true, true}));
    // Two at the same place are one caster as far as the kept map goes.
    frame.push_back(At(2.0f));
    casters.Update(frame, false);
    EXPECT_FALSE(casters.RedrawKept());
    EXPECT_EQ(KeptOf(casters, 4), (std::vector<bool>{true, true, true, true}));
}

} // namespace
} // namespace hh
