/*
 * Checks how cables are set up and taken down: loading the templates, replacing the solver for a
 * new level, and tying or untying a single weight. The fixture's rig supplies the world, the
 * weights and the cable component, and one hauler supplies the hand end. Weights are tied by a
 * pick-up or by calling SetUpCable directly; the tests then look at the cable count and at the
 * weight's own cable pointer, which have to agree.
 */
#include "game/entities/CableComponent.h"

#include <gtest/gtest.h>

#include "Haulers.h"
#include "engine/cable/CableBody.h"
#include "engine/cable/CableSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/WeightRig.h"

namespace hh::game {
namespace {

using hh::test::WeightRig;
using test::Hauler;

TEST(CableComponent, MissingOrBrokenTemplatesAreErrorsNamingTheFile) {
    hh::test::TempDir dir;
    World world;
    fw::ResourceManager resources(dir.Path());
    auto missing = CableComponent::FromAssets(world, resources);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("CableSolver.json"), std::string::npos) << missing.ErrorMessage();

    hh::test::WriteFile(dir / "GameMain/Entities/Cable/CableSolver.json", R"({"name": "Solver"})");
    // The solver template is valid now, so loading gets as far as this one, which is cut off after
    // the comma and can't be parsed. "Cable.json" is not part of "CableSolver.json", so the check
    // tells the two errors apart.
    hh::test::WriteFile(dir / "GameMain/Entities/Cable/Cable.json", R"({"name": "Cable", )");
    auto broken = CableComponent::FromAssets(world, resources);
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.ErrorMessage().find("Cable.json"), std::string::npos) << broken.ErrorMessage();
}

struct CableFixture : ::testing::Test {
    WeightRig rig;
    // Made by the rig, so it must stay declared after it.
    Hauler& hauler = rig.ShowCharacter<Hauler>(1, 100, {0, 0, 0});
};

TEST_F(CableFixture, ANewLevelsSolverReplacesTheOldOneWithItsCables) {
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    weight.PickedUpByCharacter(hauler);
    CableSolver* old = rig.cables->Solver();
    ASSERT_EQ(old->CableCount(), 1u);
    GameObject& oldObject = old->Owner();

    rig.cables->SetUpCableSolver();
    EXPECT_NE(rig.cables->Solver(), nullptr);
    EXPECT_EQ(rig.CableCount(), 0u);
    EXPECT_EQ(weight.Cable(), nullptr) << "no weight keeps a cable of the old level";
    // Checked before the pump; oldObject is not used after it.
    EXPECT_TRUE(oldObject.IsDestroyed());
    rig.Pump();

    hauler.RemoveWeight(weight); // removing a weight whose cable went with its level is harmless
    Weight& next = rig.ShowWeight(WeightRig::Dumbbell, {3, 0, 6});
    next.PickedUpByCharacter(hauler);
    EXPECT_EQ(rig.CableCount(), 1u);
}

TEST_F(CableFixture, NothingIsTiedWithoutBothCableBodiesOrASolver) {
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    CableBody* hand = hauler.Owner().GetComponentInChildren<CableBody>(true);
    rig.cables->SetUpCable(nullptr, &weight);
    rig.cables->SetUpCable(hand, nullptr);
    EXPECT_EQ(rig.CableCount(), 0u);

    rig.cables->SetUpCable(hand, &weight);
    rig.cables->SetUpCable(hand, &weight);
    EXPECT_EQ(rig.CableCount(), 1u) << "a weight with a cable gets no second one";
    rig.cables->RemoveCable(&weight);
    rig.cables->RemoveCable(&weight);
    rig.cables->RemoveCable(nullptr);
    EXPECT_EQ(rig.CableCount(), 0u);

    Weight& bare = rig.ShowWeight(WeightRig::Barbell, {3, 0, 6});
    // The weight itself stays and loses only its cable body, so the refusal below is due to the
    // missing end and not to a missing weight.
    rig.world.Destroy(*bare.Owner().GetComponent<CableBody>());
    rig.Pump();
    rig.cables->SetUpCable(hand, &bare);
    EXPECT_EQ(bare.Cable(), nullptr) << "a weight without a cable body of its own";
    EXPECT_EQ(rig.CableCount(), 0u);
}

} // namespace
} // namespace hh::game
