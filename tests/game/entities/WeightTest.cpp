/*
 * Follows weights through their whole life: waiting, being picked up, dragged on a cable,
 * delivered or released, and pooled for reuse. Characters are moved onto weights and a finish line
 * is moved onto dragged weights, so the physics triggers drive most pick-ups and deliveries; other
 * tests call the same steps directly to control their order. After each step the tests compare the
 * character's groups and mass, the weight's owner and the cables in the solver, which have to
 * agree. Ownership is looked up through the groups and an entity handle, so several tests try to
 * make that lookup go stale.
 */
#include "game/entities/Weight.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Haulers.h"
#include "engine/core/GameObject.h"
#include "engine/cable/Cable.h"
#include "engine/cable/CableSolver.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/WeightSpawnerData.h"
#include "game/entities/WeightSpawner.h"
#include "game/entities/WeightSpawnerNormal.h"
#include "game/common/Constant.h"
#include "support/WeightRig.h"

namespace hh::game {
namespace {

using hh::test::WeightRig;
using test::FinishLine;
using test::Hauler;
using test::Keeper;

/// Goes without letting go of its weights, as a character would whose hide skipped its base's.
class Deserter final : public Hauler {
protected:
    // Calling the entity's own hide directly leaves the groups filled, so the weight still refers
    // to a character that is gone.
    void OnHide(bool isShutdown, const fw::UserData& userData) override { Entity::OnHide(isShutdown, userData); }
};

/// A strong hauler at the origin, a finish line parked far away, and helpers to walk onto weights.
struct WeightFixture : ::testing::Test {
    // Declared first because the hauler and the finish line are both created from the rig during
    // initialisation.
    WeightRig rig;
    Hauler& hauler = rig.ShowCharacter<Hauler>(1, 100, {0, 0, 0});
    GameObject& finish = MakeFinish();

    // The box is 30 high, so once centred on a weight it covers it whatever its height. It starts
    // at (50, 50), away from the places where the tests drag weights.
    GameObject& MakeFinish() {
        GameObject& object = rig.world.CreateObject("Finish");
        object.SetLayer(Constant::Layer::FinishZoneLayerId());
        object.GetTransform().SetPosition({50, 0, 50});
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize({4, 30, 4});
        box.SetTrigger(true);
        object.AddComponent<FinishLine>();
        return object;
    }
    /// Puts the character on the weight and lets the trigger see it.
    void WalkOnto(Character& character, const Weight& weight) {
        // Waiting weights float at height 1, so taking 1 off puts the character on the ground. The
        // frames give the physics time to report the contact.
        character.CachedTransform().SetPosition(weight.CachedTransform().Position() - glm::vec3(0, 1, 0));
        rig.Pump(3);
    }
    /// Drags the weight to rest, then brings the finish line over it.
    void Deliver(const Weight& weight) {
        // The line is moved to the weight instead of the weight being dragged to the line, so
        // delivery does not depend on the route walked.
        rig.RunFor(1.5f);
        finish.GetTransform().SetPosition(weight.CachedTransform().Position());
        rig.Pump(3);
    }
    // Counts entries rather than testing for presence, so a cable added to the solver twice shows
    // up as 2. A weight without a cable gives 0.
    size_t TimesInSolver(const Weight& weight) const {
        const auto cables = rig.cables->Solver()->Cables();
        const Cable* cable = weight.Cable() ? weight.Cable()->GetComponentInChildren<Cable>(true) : nullptr;
        return cable ? size_t(std::count(cables.begin(), cables.end(), cable)) : 0;
    }
};

TEST_F(WeightFixture, APickUpTiesOneCableAndADeliveryPaysOnceThenTheWeightIsGone) {
    Weight& weight = rig.ShowWeight(WeightRig::Barbell, {0, 0, 6});
    WalkOnto(hauler, weight);

    ASSERT_TRUE(weight.WeightData()->IsPickedUp());
    EXPECT_EQ(weight.OwnerPlayer(), &hauler);
    EXPECT_EQ(rig.CableCount(), 1u);
    EXPECT_EQ(TimesInSolver(weight), 1u);
    EXPECT_EQ(hauler.GetTotalMass(), 30);
    EXPECT_EQ(weight.Owner().Layer(), Constant::Layer::WeightLayerId());
    EXPECT_FALSE(weight.Owner().GetComponent<Collider>()->IsTrigger()) << "a solid body now";
    EXPECT_FALSE(weight.Owner().GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FLOAT_EQ(weight.Owner().GetComponent<Rigidbody>()->Mass(), 30.0f);
    EXPECT_FLOAT_EQ(weight.CachedTransform().LocalScale().x, 1.2f * 1.5f);

    Deliver(weight);
    EXPECT_EQ(hauler.payments, 1);
    EXPECT_EQ(hauler.paid, 680);
    EXPECT_FALSE(weight.Available()) << "hidden";
    EXPECT_EQ(weight.Cable(), nullptr);
    EXPECT_EQ(rig.CableCount(), 0u);
    EXPECT_TRUE(hauler.CurrentWeights().empty());
    EXPECT_EQ(weight.CachedTransform().Position(), glm::vec3(0.0f));
    // Calls the delivery without any trigger, to show that the weight itself refuses a second
    // payment.
    EXPECT_FALSE(weight.DeliverToOwner()) << "a delivered weight pays nothing more";
    EXPECT_EQ(hauler.payments, 1);
}

TEST_F(WeightFixture, ASecondTriggerEnterPaysNothing) {
    // This character keeps its weight after being paid, so the weight remains available to enter
    // the line again.
    Keeper& keeper = rig.ShowCharacter<Keeper>(2, 100, {-10, 0, 0});
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {-10, 0, 6});
    WalkOnto(keeper, weight);
    Deliver(weight);
    ASSERT_EQ(keeper.payments, 1);
    // Moving the line away and back produces a real second enter. Leaving it in place would not
    // test the repeat.
    finish.GetTransform().SetPosition({50, 0, 50});
    rig.Pump(3);
    Deliver(weight);
    EXPECT_EQ(keeper.payments, 1) << "the weight left and entered again while still dragged";
    EXPECT_TRUE(weight.Available());
}

TEST_F(WeightFixture, AReleaseBeforeTheDeliveryLeavesNothingToPay) {
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    WalkOnto(hauler, weight);
    hauler.ReleaseOneWeight(0);
    EXPECT_FALSE(weight.DeliverToOwner());
    EXPECT_EQ(hauler.payments, 0);
    EXPECT_EQ(rig.CableCount(), 0u);
}

TEST_F(WeightFixture, AReleaseAfterTheDeliveryInTheSameFrameReleasesNothing) {
    Weight& first = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    WalkOnto(hauler, first);
    Weight& second = rig.ShowWeight(WeightRig::Barbell, {4, 0, 6});
    WalkOnto(hauler, second);
    ASSERT_EQ(hauler.CurrentWeights().size(), 2u);
    // The dumbbell is in group 0 and the barbell in group 1. Delivering the first removes its
    // group and the barbell slides down to 0, so index 1 now names nothing and must be ignored.
    EXPECT_TRUE(first.DeliverToOwner());
    hauler.ReleaseOneWeight(1) /* the button that named the barbell's group, now gone */;
    EXPECT_EQ(hauler.payments, 1);
    ASSERT_EQ(hauler.CurrentWeights().size(), 1u);
    EXPECT_TRUE(second.Available()) << "the barbell moved to group 0 and stays";
}

TEST_F(WeightFixture, AWeightPaysOnlyTheCharacterWhoseGroupsHoldItAndMovesBetweenCharactersWhole) {
    Hauler& other = rig.ShowCharacter<Hauler>(3, 100, {10, 0, 0});
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    WalkOnto(hauler, weight);
    // Takes the weight out of the groups only; with no group holding it, the owner lookup returns
    // null and delivery fails.
    hauler.RemoveOneWeightAtIndex(0);
    EXPECT_EQ(weight.OwnerPlayer(), nullptr);
    EXPECT_FALSE(weight.DeliverToOwner()) << "out of its owner's groups, it has nobody to pay";

    other.AddWeight(weight);
    EXPECT_EQ(weight.OwnerPlayer(), &other) << "the groups that hold it name its owner";
    // Adding it to the second character must also take it out of the first one's groups and mass,
    // otherwise both would carry it.
    hauler.AddWeight(weight);
    EXPECT_EQ(weight.OwnerPlayer(), &hauler);
    EXPECT_TRUE(other.CurrentWeights().empty()) << "never in two characters' groups";
    EXPECT_EQ(other.GetTotalMass(), 0);
    EXPECT_TRUE(weight.DeliverToOwner());
    EXPECT_EQ(hauler.payments, 1);
    EXPECT_EQ(other.payments, 0);
}

TEST_F(WeightFixture, ACarrierGoneWithoutLettingGoIsAFailedLookupEvenOnceItsSlotServesAnotherCharacter) {
    Deserter& deserter = rig.ShowCharacter<Deserter>(5, 100, {-30, 0, 0});
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {-30, 0, 6});
    WalkOnto(deserter, weight);
    ASSERT_EQ(weight.OwnerPlayer(), &deserter);
    // Kept from before the hide, because its slot index is compared with the newcomer's later.
    const fw::EntityHandle gone = deserter.ShownHandle();
    rig.entities->HideEntity(deserter.Id());
    EXPECT_EQ(weight.OwnerPlayer(), nullptr) << "a hidden carrier is found no more";
    EXPECT_FALSE(weight.DeliverToOwner());
    EXPECT_EQ(deserter.payments, 0);

    // Passes 61 s as the second time only, so the pool sees the instance as idle for long enough
    // while the first time stands still. The frame after it completes the removal.
    rig.entities->Update(0.0f, 61.0f); // the pool lets go of the idle instance: the deserter is destroyed
    rig.Pump();
    Hauler& newcomer = rig.ShowCharacter<Hauler>(6, 100, {-40, 0, 0});
    // A precondition for the rest: unless the slot is really reused, the checks below would prove
    // nothing about stale handles.
    ASSERT_EQ(newcomer.ShownHandle().index, gone.index) << "the newcomer took the deserter's slot";
    EXPECT_EQ(weight.OwnerPlayer(), nullptr) << "a stale handle does not name whoever took the slot";
    EXPECT_FALSE(newcomer.IsCarrying(weight));
    EXPECT_FALSE(weight.DeliverToOwner());
    rig.entities->HideEntity(weight.Id()); // lets go of nobody: a dangling owner would be touched here
    EXPECT_TRUE(newcomer.CurrentWeights().empty());
    EXPECT_EQ(newcomer.GetTotalMass(), 0);
    EXPECT_EQ(newcomer.payments, 0);
    EXPECT_EQ(rig.CableCount(), 0u);
}

TEST_F(WeightFixture, AWeightAlreadyDraggedIsNotTakenAgain) {
    Hauler& other = rig.ShowCharacter<Hauler>(3, 100, {10, 0, 0});
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    WalkOnto(hauler, weight);
    // Neither another character nor the present owner may take a weight that is already dragged. A
    // repeated pick-up by the owner would otherwise show as a mass of 4 or a second cable.
    weight.PickedUpByCharacter(other);
    weight.PickedUpByCharacter(hauler);
    EXPECT_EQ(weight.OwnerPlayer(), &hauler);
    EXPECT_TRUE(other.CurrentWeights().empty());
    EXPECT_EQ(hauler.GetTotalMass(), 2);
    EXPECT_EQ(rig.CableCount(), 1u);
}

TEST_F(WeightFixture, APooledWeightShownAgainStartsFreshAndCanBeTakenAgain) {
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    WalkOnto(hauler, weight);
    Deliver(weight);
    ASSERT_FALSE(weight.Available());
    EXPECT_EQ(weight.Owner().Layer(), Constant::Layer::WaitingWeightLayerId()) << "pooled as a waiting weight";

    Weight& again = rig.ShowWeight(WeightRig::Dumbbell, {-6, 0, 6});
    // The checks below are only meaningful on the used instance; a newly built one would be fresh
    // anyway.
    ASSERT_EQ(&again, &weight) << "the group's pool hands the same instance out";
    EXPECT_EQ(again.Owner().Layer(), Constant::Layer::WaitingWeightLayerId());
    EXPECT_EQ(again.OwnerPlayer(), nullptr);
    EXPECT_EQ(again.Cable(), nullptr);
    EXPECT_FALSE(again.WeightData()->IsPickedUp());
    EXPECT_TRUE(again.Owner().GetComponent<Collider>()->IsTrigger());
    EXPECT_TRUE(again.Owner().GetComponent<Rigidbody>()->IsKinematic());

    WalkOnto(hauler, again);
    EXPECT_EQ(again.OwnerPlayer(), &hauler);
    EXPECT_EQ(rig.CableCount(), 1u);
}

TEST_F(WeightFixture, WaitingWeightsInAnAreaFormNoPairsYetACharacterTakesOneAndADroppedOneWaitsAgain) {
    GameObject& area = rig.world.CreateObject("Area");
    area.SetLayer(Constant::Layer::FinishZoneLayerId()); // as the level puts its spawner areas
    area.GetTransform().SetPosition({0, 0, 20});
    auto& spawnerArea = area.AddComponent<WeightSpawnerNormal>();
    spawnerArea.SetSize({6, 6, 1});
    spawnerArea.SetUpSpawnerData(WeightRig::Dumbbell);
    // One frame lets the area settle first, so its own pairs are part of the count taken before
    // any weight exists.
    rig.Pump();
    const size_t pairsWithoutWeights = rig.physics.PairCount();

    std::vector<Weight*> waiting;
    // At 0.5 apart the weights overlap one another, the case that would create the most pairs.
    for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
        waiting.push_back(&rig.ShowWeight(WeightRig::Dumbbell, {x, 0, 20}));
    EXPECT_EQ(rig.physics.PairCount(), pairsWithoutWeights)
        << "five overlapping weights on the ground of an area: no pair among them, with the area or the ground";

    WalkOnto(hauler, *waiting[0]);
    ASSERT_EQ(waiting[0]->OwnerPlayer(), &hauler) << "a character still touches a waiting weight";
    EXPECT_EQ(waiting[0]->Owner().Layer(), Constant::Layer::WeightLayerId());
    // The area lists the character once, although it came in together with a pick-up.
    const auto& standing = spawnerArea.WeightSpawnerData()->AvoidTransforms();
    EXPECT_EQ(std::count(standing.begin(), standing.end(), &hauler.CachedTransform()), 1)
        << "the area still sees the character, so refills keep clear of it";

    // Taken from the group before the release, since the release empties that place. It is the
    // last weight of group 0, the one the release lets go.
    Weight& released = *hauler.CurrentWeights()[0].back(); // the character may have touched its neighbours too
    hauler.ReleaseOneWeight(0);
    EXPECT_FALSE(released.Available());
    EXPECT_EQ(released.Owner().Layer(), Constant::Layer::WaitingWeightLayerId());
}

TEST_F(WeightFixture, HidingEverythingAtASceneChangeLeavesNoCableAndNoOwner) {
    Weight& first = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    Weight& second = rig.ShowWeight(WeightRig::Tyre, {3, 0, 6});
    WalkOnto(hauler, first);
    // Taken by a direct call so that both weights are held at the same time without a second walk.
    second.PickedUpByCharacter(hauler);
    ASSERT_EQ(rig.CableCount(), 2u);
    // Hides the character and its weights in one sweep, so letting go has to work whichever side
    // is hidden first.
    rig.entities->HideAllLoadedEntities();
    EXPECT_EQ(rig.CableCount(), 0u);
    for (const Weight* weight : {&first, &second}) {
        EXPECT_EQ(weight->Cable(), nullptr);
        EXPECT_EQ(weight->OwnerPlayer(), nullptr);
    }
    EXPECT_TRUE(hauler.CurrentWeights().empty());
    EXPECT_EQ(hauler.GetTotalMass(), 0);
}

TEST_F(WeightFixture, DraggedWeightsFollowTheirCharacterRoundACircleAndStayOnTheGround) {
    std::vector<Weight*> dragged;
    for (int kind : {WeightRig::Dumbbell, WeightRig::Barbell, WeightRig::Tyre}) {
        dragged.push_back(&rig.ShowWeight(kind, {float(dragged.size()) * 3.0f, 0, 30}));
        dragged.back()->PickedUpByCharacter(hauler);
    }
    ASSERT_EQ(rig.CableCount(), 3u);
    auto* controller = hauler.Owner().GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    // Each frame turns the heading by 5 / 6 / 60, about 0.0139 radians. Over 1200 frames that is
    // about 16.7 radians, or more than two and a half rounds.
    constexpr float kSpeed = 5.0f, kRadius = 6.0f, kDt = 1.0f / 60.0f;
    float angle = 0.0f;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        angle += kSpeed / kRadius * kDt;
        controller->Move(glm::vec3(-std::sin(angle), 0, std::cos(angle)) * kSpeed * kDt);
        // The look-at function points the negative z axis along its argument, so the heading is
        // negated to make positive z face forward.
        hauler.CachedTransform().SetRotation(glm::quatLookAt(-glm::vec3(-std::sin(angle), 0, std::cos(angle)),
                                                             glm::vec3(0, 1, 0)));
        rig.Pump();
    }
    const glm::vec3 at = hauler.CachedTransform().Position();
    // The walk starts at the origin heading along z, which puts the centre of the circle at (-6,
    // 0, 0). The 2 units allow for stepping in straight lines and for the controller's collisions.
    EXPECT_LT(glm::distance(at, glm::vec3(kRadius * std::cos(angle) - kRadius, 0, kRadius * std::sin(angle))), 2.0f)
        << "the character walked its circle";
    for (const Weight* weight : dragged) {
        const glm::vec3 p = weight->CachedTransform().Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << weight->WeightData()->Name();
        EXPECT_GT(p.y, -0.1f) << weight->WeightData()->Name() << " stays above the ground";
        // Height is left out of the distance; 6 is twice the cable's length, enough slack for a
        // weight that swings wide.
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)), 6.0f)
            << weight->WeightData()->Name() << " keeps up on its 3 m cable";
    }
}

TEST_F(WeightFixture, TwoPickUpsAddTwoCablesAndReleasingTheFirstLeavesExactlyTheSecond) {
    Weight& first = rig.ShowWeight(WeightRig::Dumbbell, {0, 0, 6});
    Weight& second = rig.ShowWeight(WeightRig::Dumbbell, {3, 0, 6});
    WalkOnto(hauler, first);
    WalkOnto(hauler, second);
    ASSERT_EQ(rig.CableCount(), 2u);
    // Remembered before the release, so the test can tell that the right cable survived and not
    // merely that one did.
    const Cable* secondCable = second.Cable()->GetComponentInChildren<Cable>(true);
    hauler.RemoveWeight(first);
    ASSERT_EQ(rig.CableCount(), 1u);
    EXPECT_EQ(rig.cables->Solver()->Cables()[0], secondCable);
    EXPECT_EQ(TimesInSolver(second), 1u);
}

TEST_F(WeightFixture, TooHeavyItStaysWaitingWithTheSizeItHadReachedWhenTouched) {
    Hauler& weakling = rig.ShowCharacter<Hauler>(4, 1, {-20, 0, 0});
    const int id = -900;
    // The record is built by hand so that the test decides how many frames pass between the
    // showing and the touch.
    auto record = std::make_shared<WeightData>(id, WeightRig::Tyre, 0);
    record->SetPosition({-20, 0, 6});
    Weight::ShowWeight(*rig.entities, record);
    rig.Pump(2);
    Weight& tyre = static_cast<Weight&>(rig.entities->GetEntity(id)->Logic());
    // Twelve frames are about 0.2 s. The size must then lie strictly between 0 and 1.4, or the
    // touch did not fall within the growth.
    rig.Pump(12); // part of the way through appearing
    weakling.CachedTransform().SetPosition(tyre.CachedTransform().Position() - glm::vec3(0, 1, 0));
    rig.Pump(2);
    ASSERT_EQ(weakling.tooHeavy, 1);
    const float reached = tyre.CachedTransform().LocalScale().x;
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.4f);
    // Had the growth gone on after the refusal, a second would be ample time for the size to
    // change.
    rig.RunFor(1.0f);
    EXPECT_FLOAT_EQ(tyre.CachedTransform().LocalScale().x, reached) << "the appearing stopped where it was";
    EXPECT_FALSE(tyre.WeightData()->IsPickedUp());
    EXPECT_EQ(rig.CableCount(), 0u);
}

TEST_F(WeightFixture, AWaitingWeightTurnsFortyFiveDegreesASecond) {
    Weight& weight = rig.ShowWeight(WeightRig::Dumbbell, {20, 0, 20});
    const glm::quat before = weight.CachedTransform().Rotation();
    rig.RunFor(1.0f);
    // Multiplying by the inverse of the earlier rotation leaves only the turn made since. A frame
    // turns 0.75 degrees, so the tolerance of 1.5 is worth two frames.
    const float turned = glm::degrees(glm::angle(weight.CachedTransform().Rotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, 45.0f, 1.5f);
    EXPECT_NEAR(weight.CachedTransform().Position().y, 1.0f, 1e-3f) << "it rose to height 1";
}

TEST_F(WeightFixture, APickUpGivesTheCellBackToItsSpawnerAtOnce) {
    WeightSpawner& spawner = rig.ShowSpawner(WeightRig::Dumbbell, {30, 0, -30}, 0, 0);
    rig.RunFor(1.0f);
    ASSERT_EQ(rig.WaitingWeights().size(), 1u) << "an area of one cell";
    EXPECT_TRUE(spawner.GetWeightSpawnerData()->FreeCells().empty());
    Weight& weight = *rig.WaitingWeights()[0];
    EXPECT_EQ(weight.OwnerWeightSpawner(), &spawner);
    WalkOnto(hauler, weight);
    // The cell is free as soon as the weight is taken, so a refill need not wait for the weight to
    // be delivered.
    EXPECT_EQ(spawner.GetWeightSpawnerData()->FreeCells(), std::vector<int32_t>{0}) << "before any delivery";
    // Moves the character out of the area, because refills keep clear of characters standing in
    // it.
    hauler.CachedTransform().SetPosition({0, 0, 0});
    rig.RunFor(5.5f);
    EXPECT_EQ(rig.WaitingWeights().size(), 1u) << "the refill put a new weight in the cell";
}

} // namespace
} // namespace hh::game
