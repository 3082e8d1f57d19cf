/*
 * Checks how a spawner fills its area with weights, refills it over time and keeps clear of
 * characters standing in it. The fixture builds an area from scene JSON, has it make its record,
 * and shows a spawner entity on that same record, so area and spawner share one list of free cells
 * and one list of transforms to avoid. The tests then empty cells or move characters about, run
 * the rig's clock on, and read the result from the record and from the waiting weights. The last
 * test needs no spawner: it feeds bad JSON to the area component and reads the error.
 */
#include "game/entities/WeightSpawner.h"

#include <gtest/gtest.h>

#include "Haulers.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Colliders.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/WeightSpawnerNormal.h"
#include "support/WeightRig.h"

namespace hh::game {
namespace {

using hh::test::WeightRig;

/// Stands still; never picks anything up.
class Bystander final : public Character {};

/// A 12 × 8 spawner area (50 cells of radius 1) built from scene JSON, and its spawner shown.
struct WeightSpawnerFixture : ::testing::Test {
    WeightRig rig;
    WeightSpawnerNormal* area = nullptr;
    WeightSpawner* spawner = nullptr;
    static constexpr glm::vec3 kCentre{10, 0, -10};

    WeightSpawnerFixture() {
        const auto scene = ObjectTemplate::Parse(
            R"({"name": "SpawnerArea", "position": [10, 0, -10],
                "components": [{"type": "WeightSpawnerNormal", "width": 12, "height": 8, "cellRadius": 1}]})",
            "spawner area");
        EXPECT_TRUE(scene) << scene.ErrorMessage();
        auto object = scene->Instantiate(rig.world);
        EXPECT_TRUE(object) << object.ErrorMessage();
        area = (*object)->GetComponent<WeightSpawnerNormal>();
        // This has to come before the record is read: the spawner entity is shown under the
        // record's id and is given the record itself.
        area->SetUpSpawnerData(WeightRig::Dumbbell);
        const auto& record = area->WeightSpawnerData();
        rig.entities->ShowEntity<WeightSpawner>(record->Id(), "Assets/GameMain/Entities/Test/Spawner.json",
                                                "WeightSpawner", 80, record);
        // The spawner can be looked up only once it is shown, and this second also lets the first
        // filling finish, so each test starts with a full area.
        rig.RunFor(1.0f);
        spawner = &static_cast<WeightSpawner&>(rig.entities->GetEntity(record->Id())->Logic());
    }

    /// Every waiting weight is taken away at once, as if picked up, so every cell is free.
    void EmptyTheArea() {
        for (Weight* weight : rig.WaitingWeights()) {
            // Hiding the entity and freeing its cell are separate steps here. The index must go
            // back to the record for a later refill to use the cell.
            spawner->GetWeightSpawnerData()->GiveBackPositionIndex(weight->WeightData()->SpawnInfo().PositionIndex);
            rig.entities->HideEntity(weight->Id());
        }
    }
};

TEST_F(WeightSpawnerFixture, AShownSpawnerPutsAWeightInEveryCell) {
    const auto& record = spawner->GetWeightSpawnerData();
    EXPECT_EQ(record->TypeId(), 30002);
    EXPECT_EQ(record->Position(), kCentre);
    EXPECT_EQ(record->SpawnWeightTypeEntries().size(), 1u);
    EXPECT_EQ(record->SpawnWeightTypeEntries()[0].SpawnWeight, 100);
    const auto waiting = rig.WaitingWeights();
    ASSERT_EQ(waiting.size(), 50u);
    EXPECT_TRUE(record->FreeCells().empty());
    for (const Weight* weight : waiting) {
        EXPECT_EQ(weight->WeightData()->OwnerId(), record->Id());
        EXPECT_EQ(weight->OwnerWeightSpawner(), spawner);
        const glm::vec3 p = weight->CachedTransform().Position();
        // The area is centred on (10, -10) in x and z, so a width of 12 spans x from 4 to 16 and a
        // height of 8 spans z from -14 to -6.
        EXPECT_GE(p.x, 4.0f);
        EXPECT_LE(p.x, 16.0f);
        EXPECT_GE(p.z, -14.0f);
        EXPECT_LE(p.z, -6.0f);
    }
}

TEST_F(WeightSpawnerFixture, RefillsPlaceAtMostThreeWeightsStaggeredEveryFiveSeconds) {
    EmptyTheArea();
    // The fixture has already used up part of the first interval, so the wait is worked out from
    // the clock: at 1.0 s it runs 4.1 s and stops at 5.1 s.
    const double last = rig.world.GetClock().Time();
    rig.RunFor(float(5.0 - last + 0.1)); // the first refill once the engine time passes 5 s
    const auto refilled = rig.WaitingWeights();
    ASSERT_EQ(refilled.size(), 3u);
    for (size_t i = 0; i < refilled.size(); ++i)
        EXPECT_FLOAT_EQ(refilled[i]->WeightData()->SpawnInfo().ShowDelay, 0.15f * float(i));
    // From about 5.1 s this reaches 9.6 s, still short of the refill at 10 s. The 0.7 s that
    // follow go past it to 10.3 s.
    rig.RunFor(4.5f);
    EXPECT_EQ(rig.WaitingWeights().size(), 3u) << "not before the next interval";
    rig.RunFor(0.7f);
    EXPECT_EQ(rig.WaitingWeights().size(), 6u);
}

TEST_F(WeightSpawnerFixture, NoCellNextToACharacterStandingInTheAreaIsRefilled) {
    Bystander& bystander = rig.ShowCharacter<Bystander>(7, 1, kCentre);
    rig.Pump(3);
    ASSERT_EQ(spawner->GetWeightSpawnerData()->AvoidTransforms().size(), 1u) << "the area saw the character enter";
    EmptyTheArea();
    // With at most three weights every five seconds, 70 s bring about 14 refills and so up to 42
    // weights, well over the 25 asked for.
    rig.RunFor(70.0f);
    const auto waiting = rig.WaitingWeights();
    EXPECT_GT(waiting.size(), 25u) << "the cells away from it fill up";
    for (const Weight* weight : waiting)
        EXPECT_GE(glm::distance(weight->WeightData()->SpawnInfo().Position, bystander.CachedTransform().Position()),
                  3.0f);

    bystander.CachedTransform().SetPosition({60, 0, 60});
    rig.Pump(3);
    EXPECT_TRUE(spawner->GetWeightSpawnerData()->AvoidTransforms().empty()) << "and saw it leave";
    // Twelve more refills can add up to 36 weights, enough to top the area up to its 50 cells.
    rig.RunFor(60.0f);
    EXPECT_EQ(rig.WaitingWeights().size(), 50u) << "once it left, its neighbourhood fills too";
}

TEST_F(WeightSpawnerFixture, ACharacterHiddenInsideTheAreaIsForgotten) {
    Bystander& bystander = rig.ShowCharacter<Bystander>(7, 1, kCentre);
    rig.Pump(3);
    ASSERT_EQ(spawner->GetWeightSpawnerData()->AvoidTransforms().size(), 1u);
    rig.entities->HideEntity(bystander.Id());
    rig.Pump(2);
    EXPECT_TRUE(spawner->GetWeightSpawnerData()->AvoidTransforms().empty()) << "no exit comes for a hidden one";
}

TEST_F(WeightSpawnerFixture, TheAreasTriggerBoxFollowsItsSize) {
    const BoxCollider* box = area->Owner().GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), glm::vec3(12, 3, 8));
    // The box pointer was taken before the resize, so the existing collider has to change. Its x
    // follows the width and its z the height, while y stays at 3.
    area->SetSize({6, 4, 0.5f});
    EXPECT_EQ(box->Size(), glm::vec3(6, 3, 4));
}

TEST_F(WeightSpawnerFixture, WeightsAndOtherObjectsInTheAreaAreNotAvoided) {
    // Both objects are put at the centre, where the other tests see a character recorded, so only
    // the kind of object differs.
    rig.ShowWeight(WeightRig::Tyre, kCentre);
    GameObject& crate = rig.world.CreateObject("Crate");
    crate.GetTransform().SetPosition(kCentre);
    rig.Pump(3);
    EXPECT_TRUE(spawner->GetWeightSpawnerData()->AvoidTransforms().empty());
}

TEST(WeightSpawnerNormal, ABadAreaIsALoadErrorNamingTheKey) {
    hh::test::WeightRig rig;
    struct Case {
        const char* json;
        const char* key;
    };
    const Case cases[] = {{R"("width": -1)", "width"},
                          {R"("cellRadius": 0)", "cellRadius"},
                          {R"("cellRadius": 0.01)", "cellRadius"},
                          {R"("depth": 3)", "depth"}};
    for (const Case& c : cases) {
        const auto scene = ObjectTemplate::Parse(
            std::string(R"({"name": "Area", "components": [{"type": "WeightSpawnerNormal", )") + c.json + "}]}",
            "bad.json");
        // A bad value still parses. It is refused when the component is built, and the message
        // must carry both the source label and the key.
        ASSERT_TRUE(scene);
        const auto object = scene->Instantiate(rig.world);
        ASSERT_FALSE(object) << c.json;
        EXPECT_NE(object.ErrorMessage().find("bad.json"), std::string::npos) << object.ErrorMessage();
        EXPECT_NE(object.ErrorMessage().find(c.key), std::string::npos) << object.ErrorMessage();
    }
}

} // namespace
} // namespace hh::game
