#include "game/entities/FinishZone.h"

#include <gtest/gtest.h>

#include "engine/cable/Cable.h"
#include "engine/cable/CableBody.h"
#include "engine/cable/CableSolver.h"
#include "framework/entity/EntityManager.h"
#include "game/common/AssetUtility.h"
#include "game/common/GameEntry.h"
#include "game/data/PlayerData.h"
#include "game/data/WeightData.h"
#include "game/entities/CableComponent.h"
#include "game/entities/Character.h"
#include "game/entities/Level.h"
#include "game/entities/Map.h"
#include "game/entities/Weight.h"
#include "game/flow/BootedGame.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"

namespace hh::game {
namespace {

constexpr int kPullerId = 7;

/// A character that counts its pulls and, when told to, drops the weight as the player does on delivery.
class Puller final : public Character {
public:
    int pulls = 0;
    bool dropsDelivered = true;

    void PullWeightComplete(Weight& weight) override {
        ++pulls;
        if (dropsDelivered)
            RemoveWeight(weight);
    }
};

/// The first level built, and a strong character standing just past the finish line facing away from it, so that a
/// weight it picks up drops straight into the finish zone's box.
class FinishZoneDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        fw::FrameworkRoot& root = m_Booted.Start();
        ASSERT_TRUE(m_Booted.TickUntil([&] { return Game() && Game()->FinishZone() && WaitingWeight(); }, 300));
        // Beside the level's own player (id 1).
        auto record = std::make_shared<PlayerData>(kPullerId, 18000, 100, 0);
        record->SetLevelData(Game()->LevelData());
        record->SetPosition(Game()->Level()->Map()->FinishZone()->Position() + glm::vec3(0, 0, 2));
        // Any template does for a character that shows no model.
        root.Entity().ShowEntity<Puller>(kPullerId, AssetUtility::GetEntityAsset("Zones/WeightSpawner"), "Player", 90, record);
        ASSERT_TRUE(m_Booted.TickUntil([&] { return root.Entity().GetEntity(kPullerId) != nullptr; }));
        m_Puller = static_cast<Puller*>(&root.Entity().GetEntity(kPullerId)->Logic());
        m_Puller->Owner().AddComponent<CableBody>(); // the hand its cables start at
    }

    DefaultGame* Game() {
        fw::FrameworkRoot& root = m_Booted.Root();
        if (root.Procedure().CurrentProcedureName() != "ProcedureMain")
            return nullptr;
        return dynamic_cast<DefaultGame*>(root.Procedure().GetProcedure<ProcedureMain>()->CurrentGame());
    }

    /// A shown weight that waits in its spawner, or null.
    Weight* WaitingWeight() {
        for (const fw::FrameworkEntity* entity : m_Booted.Root().Entity().GetAllLoadedEntities())
            if (auto* weight = dynamic_cast<Weight*>(&entity->Logic()))
                if (weight->WeightData() && !weight->WeightData()->IsPickedUp() && weight->WeightData()->Weight() < 100)
                    return weight;
        return nullptr;
    }

    size_t Cables() { return GameEntry::Cable()->Solver()->CableCount(); }
    /// Cables anywhere in the world, in a solver or not.
    size_t CableObjects() {
        std::vector<Cable*> cables;
        for (GameObject* root : m_Booted.GetWorld().Roots())
            root->GetComponentsInChildren(cables, true);
        return cables.size();
    }

    test::BootedGame m_Booted;
    Puller* m_Puller = nullptr;
};

TEST_F(FinishZoneDelivery, ADraggedWeightIsPaidOnceThenItsCableGoesAndItIsHidden) {
    Weight& weight = *WaitingWeight();
    const int weightId = weight.Id();
    weight.PickedUpByCharacter(*m_Puller);
    ASSERT_TRUE(m_Puller->IsCarrying(weight));
    EXPECT_EQ(Cables(), 1u) << "the pick-up ties a cable";

    m_Booted.Tick(5);
    EXPECT_EQ(m_Puller->pulls, 1);
    EXPECT_EQ(Game()->FinishZone()->DeliveredCount(), 1);
    EXPECT_EQ(Game()->DeliveredWeights(), 1);
    EXPECT_EQ(Cables(), 0u) << "the delivered weight's cable is gone";
    EXPECT_EQ(m_Booted.Root().Entity().GetEntity(weightId), nullptr) << "and the weight hidden";
    EXPECT_EQ(m_Puller->GetTotalMass(), 0);
}

TEST_F(FinishZoneDelivery, AWeightThatEntersAgainIsNotPaidAgain) {
    m_Puller->dropsDelivered = false;
    Weight& weight = *WaitingWeight();
    weight.PickedUpByCharacter(*m_Puller);
    m_Booted.Tick(5);
    ASSERT_EQ(m_Puller->pulls, 1);
    const glm::vec3 inside = weight.CachedTransform().Position();
    weight.CachedTransform().SetPosition(inside + glm::vec3(0, 0, 25));
    m_Booted.Tick(3);
    weight.CachedTransform().SetPosition(inside);
    m_Booted.Tick(3);
    EXPECT_EQ(m_Puller->pulls, 1) << "one pick-up pays once";
    EXPECT_EQ(Game()->FinishZone()->DeliveredCount(), 1);
}

TEST_F(FinishZoneDelivery, AReleasedWeightThatFallsIntoTheZonePaysNobody) {
    Weight& weight = *WaitingWeight();
    weight.PickedUpByCharacter(*m_Puller);
    // Released before the next physics step: it is no longer carried when it meets the zone.
    ASSERT_EQ(m_Puller->RemoveOneWeightAtIndex(0), &weight);
    m_Booted.Tick(5);
    EXPECT_EQ(m_Puller->pulls, 0);
    EXPECT_EQ(Game()->FinishZone()->DeliveredCount(), 0);
    EXPECT_EQ(Game()->DeliveredWeights(), 0);
}

TEST_F(FinishZoneDelivery, AWaitingWeightInsideTheZoneChangesNothing) {
    Weight& weight = *WaitingWeight();
    weight.CachedTransform().SetPosition(Game()->Level()->Map()->FinishZone()->Position() + glm::vec3(0, 1, 0));
    m_Booted.Tick(5);
    EXPECT_EQ(m_Puller->pulls, 0);
    EXPECT_EQ(Game()->FinishZone()->DeliveredCount(), 0);
    EXPECT_FALSE(weight.WeightData()->IsPickedUp());
}

TEST_F(FinishZoneDelivery, ACableStillDraggedAtTheSceneChangeGoesWithItsLevel) {
    Weight& weight = *WaitingWeight();
    m_Puller->dropsDelivered = false;
    m_Booted.Root().Entity().HideEntity(Game()->FinishZone()->Id()); // keep the weight dragged
    weight.PickedUpByCharacter(*m_Puller);
    ASSERT_EQ(Cables(), 1u);
    ASSERT_NE(weight.Cable(), nullptr);
    ASSERT_EQ(CableObjects(), 1u);

    Game()->EnterNextLevel();
    ASSERT_TRUE(m_Booted.TickUntil([&] { return Game() && Game()->FinishZone(); }, 300));
    EXPECT_EQ(Cables(), 0u) << "the new level's solver starts empty";
    EXPECT_EQ(CableObjects(), 0u) << "the old cable went with its level";
    EXPECT_EQ(m_Puller->GetTotalMass(), 0) << "the hidden character keeps no weight";
}

} // namespace
} // namespace hh::game
