/*
 * Boots a level with its two partners and checks them from locked to unlocked and on into the next
 * level. Records come first: the game builds them after the battery and hands them to the form and
 * the player, while the partner entities appear some ticks later and are then wired to spawner,
 * finish, workout place and battery. An unlock is written to the record and the save, so it may
 * come before the entity exists, and the wiring then starts the work. Each level has its own
 * records, map and mesh, so pointers taken before a level change must be looked up again.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/HumanoidModel.h"
#include "engine/render/WorldLabel.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/UserGameDataComponent.h"
#include "game/entities/Level.h"
#include "game/entities/Map.h"
#include "game/entities/CharacterHUD.h"
#include "game/entities/Partner.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerHuman.h"
#include "game/entities/Region.h"
#include "game/entities/WeightSpawnerNormal.h"
#include "game/flow/BootedPartners.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

// Height is dropped, so a body's origin above or below its marker does not count: (0, 5, 0) and
// (3, 1, 4) are 5 apart. The arguments are copies, so the caller's points stay as they are.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
}

using test::PartnerOf;
using test::PartnersWired;
using PartnerChain = test::BootedPartners;

TEST_F(PartnerChain, BuildsBothRecordsAfterTheBatteryAndHandsThemToTheFormAndThePlayer) {
    Boot();
    const auto& records = m_Game->PartnerDatas();
    ASSERT_EQ(records.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PartnerData& record = *records[static_cast<size_t>(i)];
        // With battery id B, the partners get B-1 and B-2, so they must be built in this order
        // right after the battery.
        EXPECT_EQ(record.Id(), m_Game->BatteryData()->Id() - 1 - i) << "serial ids in build order";
        EXPECT_EQ(record.TypeId(), 18001 + i);
        EXPECT_FALSE(record.IsUnlocked()) << "an empty save";
        EXPECT_EQ(record.Strength(), 1);
        EXPECT_EQ(record.UnlockRequired(), i == 0 ? 25 : 150);
        EXPECT_EQ(record.GetLevelData(), m_Game->LevelData());
        const Transform& place = *m_Map->PartnerPositions()[static_cast<size_t>(i)];
        EXPECT_EQ(record.Position(), place.Position());
        EXPECT_EQ(record.Rotation(), place.Rotation());
    }
    // The lists hold pointers, so equality means that form and player share the game's own records
    // and see an unlock without being told.
    EXPECT_EQ(m_Game->MainForm()->Partners(), records);
    EXPECT_EQ(m_Game->Player()->PartnerDatas, records);
}

TEST_F(PartnerChain, LockedPartnersStandInTheirWorkoutPoseAtTheirPlacesAndTheirBackSquatsChangeNothing) {
    Boot();
    m_Booted.Tick(180); // three seconds of lifting
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Partner& partner = *PartnerOf(*m_Game, i);
        const glm::vec3 place = m_Map->PartnerPositions()[i]->Position();
        // Three seconds of workout must not move it. The small tolerance leaves room for rounding.
        EXPECT_LT(FlatDistance(partner.CachedTransform().Position(), place), 0.01f) << "it stays at its place";
        EXPECT_TRUE(partner.PlayerData()->IsTrainning());
        // With its agent off a locked partner cannot walk, and its obstacle on the mesh makes
        // those who can go round it.
        EXPECT_FALSE(partner.Agent()->IsActiveAndEnabled()) << "no agent while locked";
        EXPECT_TRUE(partner.Obstacle()->IsOnNavMesh()) << "the others steer round it";
        EXPECT_EQ(partner.HumanAnimator()->CurrentStateName(), "Workout");
        for (GameObject* equipment : partner.WorkoutEquipments())
            EXPECT_TRUE(equipment->ActiveSelf());
        EXPECT_TRUE(partner.Human()->Owner().GetComponent<HumanoidModel>()->Rig().EquipmentVisible());
        EXPECT_TRUE(partner.TaskList().empty());
        // The end of a squat is called by hand, so the check does not depend on where the
        // animation stands. On a locked partner it must start no task.
        partner.PlayerHuman()->BackSquatComplete();
        EXPECT_TRUE(partner.TaskList().empty());
        // For unit vectors a dot product above 0.99 means less than about 8 degrees apart.
        EXPECT_GT(glm::dot(partner.Human()->Forward(), m_Map->PartnerPositions()[i]->Forward()), 0.99f)
            << "facing the way its place faces";
        EXPECT_FALSE(partner.CameraObject()->Owner().ActiveSelf()) << "the spotlight is off";
    }
    // This is checked after the loop, so it covers three seconds of lifting and the squats called
    // by hand for both partners.
    EXPECT_EQ(m_Game->BatteryData()->StoredPower(), 0);
    EXPECT_EQ(m_Root->Entity().GetEntityGroup("Power3D")->EntityCount(), 0) << "no tokens for nothing";
}

TEST_F(PartnerChain, ALockedPartnerLooksLockedGreyStillAndBadgedUntilItIsUnlocked) {
    Boot();
    m_Booted.Tick(2);
    Partner& partner = *PartnerOf(*m_Game, 0);
    const HumanoidModel& model = *partner.Human()->Owner().GetComponent<HumanoidModel>();
    const CharacterHUD& hud = *partner.Owner().GetComponentInChildren<CharacterHUD>(true);
    // This is a copy, taken while the partner is locked. The model is held by reference, so its
    // palette read further down is the one after the unlock.
    const glm::vec3 grey = model.Palette().shirt;
    EXPECT_TRUE(partner.LooksLocked());
    EXPECT_EQ(hud.Title()->Text(), "LOCKED");
    EXPECT_EQ(partner.HumanAnimator()->Speed(), 0.0f) << "it does not look as if it worked";

    // 25 is just what the first partner asks for. The second needs 150, so it has to stay locked.
    m_Game->Player()->PlayerData()->SetStrength(25);
    m_Game->Player()->UnlockPartner(0);
    m_Booted.Tick(2);
    EXPECT_FALSE(partner.LooksLocked());
    EXPECT_EQ(hud.Title()->Text(), "Noob");
    EXPECT_EQ(partner.HumanAnimator()->Speed(), 1.0f);
    // Adds up the differences between the three channels: a pure grey gives 0, and (0.8, 0.4, 0.2)
    // gives 0.4 + 0.2 + 0.6 = 1.2.
    auto spread = [](glm::vec3 c) { return std::abs(c.r - c.g) + std::abs(c.g - c.b) + std::abs(c.b - c.r); };
    // For a shirt with a spread of 1.2 the locked colour has to stay below 0.36. The comparison is
    // relative, so the palette may change without changing the test.
    EXPECT_LT(spread(grey), 0.3f * spread(model.Palette().shirt)) << "it was greyed, and has its own colours back";
    EXPECT_TRUE(PartnerOf(*m_Game, 1)->LooksLocked()) << "the other stays locked";
}

TEST_F(PartnerChain, WiresEachPartnerToTheLastSpawnerTheFinishItsPlaceAndTheBattery) {
    Boot();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Partner& partner = *PartnerOf(*m_Game, i);
        EXPECT_TRUE(partner.TaskRepeat());
        // Both partners are sent to the same spawner, the last in the map's list.
        EXPECT_EQ(partner.WeightSpawnerNormal(), m_Map->WeightSpawners().back());
        // The goal lies 3 units beyond the line along z, so a partner walks past the line and does
        // not stop on it.
        EXPECT_EQ(partner.FinishPosition(), m_Map->FinishZone()->Position() + glm::vec3(0, 0, 3));
        EXPECT_LT(FlatDistance(partner.WorkoutPosition(), m_Map->PartnerPositions()[i]->Position()), 0.01f);
        EXPECT_EQ(partner.BatteryData(), m_Game->BatteryData());
    }
}

TEST_F(PartnerChain, TheLevelBakesItsMeshWhenShownWithItsObstaclesCutOutAndThePlayerOnIt) {
    Boot();
    const NavMesh* mesh = m_Booted.Navigation().Mesh();
    ASSERT_NE(mesh, nullptr) << "baked when the level was shown";
    const glm::vec3 crate = m_Game->Level()->Owner().Find("Obstacles/Crate0")->GetTransform().Position();
    // The crate's position is brought down to height 0, so the searches below start at the ground.
    const glm::vec3 ground(crate.x, 0.0f, crate.z);
    // The walkable floor nearest the crate's middle lies beyond its side and an agent's radius.
    const std::optional<glm::vec3> under = mesh->NearestPoint(ground, {2.0f, 0.3f, 2.0f});
    ASSERT_TRUE(under.has_value());
    // The sum is 0.9: floor found nearer than that to the crate's middle would mean that it was
    // not cut out of the mesh.
    EXPECT_GT(FlatDistance(*under, ground), 0.6f + 0.3f) << "no floor under a crate";
    const glm::vec3 beside = ground + glm::vec3(2.0f, 0, 0);
    const std::optional<glm::vec3> open = mesh->NearestPoint(beside, {2.0f, 0.3f, 2.0f});
    ASSERT_TRUE(open.has_value());
    // The point 2 units to the side is well past those 0.9, so the nearest floor has to be
    // practically the point itself.
    EXPECT_LT(FlatDistance(*open, beside), 0.05f) << "floor beside it";
    EXPECT_TRUE(m_Game->Player()->Owner().GetComponent<NavMeshObstacle>()->IsOnNavMesh())
        << "partners steer round the player";
}

TEST_F(PartnerChain, TheSpotlightFollowsThePlayerInAndOutOfThePartnerZone) {
    Boot();
    Region& zone = *m_Map->WorkoutZonePartner()->Owner().GetComponent<Region>();
    // This is fatal, since the loop calls the callback directly and needs one to be set.
    ASSERT_TRUE(zone.OnPlayerEnter);
    for (bool entered : {true, false}) {
        // The callback is called in place of walking the player into the zone, first for entering
        // and then for leaving, so the lights have to go off again too.
        zone.OnPlayerEnter(entered);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(PartnerOf(*m_Game, i)->CameraObject()->Owner().ActiveSelf(), entered) << i;
    }
}

TEST_F(PartnerChain, UnlockingAPartnerThatHasNotAppearedYetSavesItAndItWorksOnceItAppears) {
    // Boot is not used here, because the test needs the moment before the partners are wired.
    m_Root = &m_Booted.Start();
    // The player is shown and holds the records; the partners' shows are still on their way.
    ASSERT_TRUE(m_Booted.TickUntil([&] {
        const DefaultGame* game = test::PlayingGame(m_Booted.Root());
        return game && game->Player() && !game->Player()->PartnerDatas.empty();
    }, 300));
    m_Game = test::PlayingGame(m_Booted.Root());
    // If the entity were already there, the rest would test the ordinary unlock, so the test stops
    // here.
    ASSERT_EQ(PartnerOf(*m_Game, 0), nullptr) << "not shown yet";
    Player& player = *m_Game->Player();
    player.PlayerData()->SetStrength(25);
    m_Map = m_Game->Level()->Map();
    m_Map->WorkoutZonePartner()->Owner().GetComponent<Region>()->OnPlayerEnter(true); // skips absent entities too
    player.UnlockPartner(0);
    EXPECT_TRUE(m_Game->PartnerDatas()[0]->IsUnlocked());
    EXPECT_TRUE(GameEntry::UserGameData()->GetUserPartnerGameData(0).IsUnlocked) << "saved at once";
    EXPECT_EQ(m_Game->BatteryData()->Level(), 1) << "the first partner brings the battery";

    ASSERT_TRUE(m_Booted.TickUntil([&] { return PartnersWired(m_Booted); }, 120));
    const Partner& partner = *PartnerOf(*m_Game, 0);
    // The unlock found no entity to set to work, so the wiring has to read the unlocked record and
    // start the tasks itself.
    EXPECT_TRUE(partner.Agent()->IsActiveAndEnabled()) << "its wiring ran its tasks";
    EXPECT_FALSE(partner.PlayerData()->IsTrainning());
    EXPECT_EQ(partner.TaskList().size(), 6u) << "four pull points, the finish, the workout";
    EXPECT_TRUE(PartnerOf(*m_Game, 1)->PlayerData()->IsTrainning()) << "the other stays locked";
}

TEST_F(PartnerChain, TheNextLevelShowsItsOwnPartnersOnItsOwnMapAndAnUnlockedOneWorksThere) {
    Boot();
    Player& player = *m_Game->Player();
    player.PlayerData()->SetStrength(25);
    player.UnlockPartner(0);
    // The list is copied, because a reference into the first game would not keep the old records
    // for the comparison below.
    const auto firstRecords = m_Game->PartnerDatas();
    m_Game->EnterNextLevel();
    ASSERT_TRUE(m_Booted.TickUntil([&] {
        const DefaultGame* game = test::PlayingGame(m_Booted.Root());
        // The level number is part of the condition because the first level's partners are wired
        // too, and the wait could otherwise end before the change.
        return game && game->LevelData() && game->LevelData()->Level() == 1 && PartnersWired(m_Booted);
    }, 300));
    m_Game = test::PlayingGame(m_Booted.Root());
    m_Map = m_Game->Level()->Map();
    ASSERT_EQ(m_Game->PartnerDatas().size(), 2u);
    EXPECT_NE(m_Game->PartnerDatas()[0], firstRecords[0]) << "new records for the new level";
    EXPECT_EQ(m_Game->PartnerDatas()[0]->GetLevelData(), m_Game->LevelData());
    Partner& partner = *PartnerOf(*m_Game, 0);
    EXPECT_TRUE(partner.PartnerData()->IsUnlocked()) << "from the save";
    EXPECT_EQ(partner.WeightSpawnerNormal(), m_Map->WeightSpawners().back());
    EXPECT_EQ(partner.BatteryData(), m_Game->BatteryData());
    // This is fatal because an agent that is off the mesh cannot walk, and the distance check
    // below would then fail without showing why.
    ASSERT_TRUE(partner.Agent()->IsOnNavMesh()) << "the new level's mesh";
    const glm::vec3 start = partner.CachedTransform().Position();
    m_Booted.Tick(60);
    EXPECT_GT(FlatDistance(partner.CachedTransform().Position(), start), 1.0f) << "walking its cycle";
    EXPECT_TRUE(PartnerOf(*m_Game, 1)->PlayerData()->IsTrainning());
    // Partners share the player's entity group: 1 + 2 = 3. A higher count would mean that
    // characters of the first level were left behind.
    EXPECT_EQ(m_Root->Entity().GetEntityGroup("Player")->EntityCount(), 3) << "the player and two partners";
}

} // namespace
} // namespace hh::game
