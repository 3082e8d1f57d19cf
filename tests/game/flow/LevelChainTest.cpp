/*
 * Boots the game, ticks it until the first level stands, and checks what the build left behind:
 * serial ids, finish zone, player and camera, collision layers, waiting weights, navigation mesh
 * and cable solver. Entities appear over several ticks after they are asked for, so the tests poll
 * with a tick limit before they read them. The fixture looks up the game and its map once, after
 * the build, and those pointers belong to the first level. The test that enters the next level
 * therefore looks both up again.
 */
#include <gtest/gtest.h>

#include "engine/cable/CableSolver.h"
#include "engine/kits/FollowCamera.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "framework/entity/EntityManager.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/WeightData.h"
#include "game/entities/CableComponent.h"
#include "game/entities/FinishZone.h"
#include "game/entities/Level.h"
#include "game/entities/Map.h"
#include "game/entities/Weight.h"
#include "game/entities/WeightSpawnerNormal.h"
#include "game/flow/BootedGame.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/EntityExtension.h"
#include "game/flow/ProcedureMain.h"

namespace hh::game {
namespace {

using test::PlayingGame;

// A group that does not exist yet counts as empty, so this can be polled while the level is still
// loading. Weight groups, for one, are made by their first show.
int GroupCount(fw::FrameworkRoot& root, const std::string& group) {
    const fw::EntityGroup* found = root.Entity().GetEntityGroup(group);
    return found ? found->EntityCount() : 0;
}

/// The level is built up to its spawners: the finish zone and all four spawner entities are shown.
bool LevelBuilt(fw::FrameworkRoot& root) {
    const DefaultGame* game = PlayingGame(root);
    // The count has to be exactly four: with fewer, spawners are still on their way. The finish
    // zone is tested for null before it is asked whether it is available.
    return game && game->FinishZone() && game->FinishZone()->Available() && GroupCount(root, "WeightSpawner") == 4;
}

// Goes through the loaded entities of all kinds. The cast gives null for those whose logic is not
// a Weight, and a weight without a record or one already picked up adds 0.
int WaitingWeights(fw::FrameworkRoot& root) {
    int waiting = 0;
    for (const fw::FrameworkEntity* entity : root.Entity().GetAllLoadedEntities())
        if (const auto* weight = dynamic_cast<const Weight*>(&entity->Logic()))
            waiting += weight->WeightData() && !weight->WeightData()->IsPickedUp();
    return waiting;
}

class LevelChain : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = &m_Booted.Start();
        // The limit of 240 ticks is four seconds of game time. On a timeout the message names the
        // procedure the game was in, which tells where the chain stopped.
        ASSERT_TRUE(m_Booted.TickUntil([&] { return LevelBuilt(*m_Root); }, 240))
            << m_Root->Procedure().CurrentProcedureName();
        // This cannot be null here, since LevelBuilt has just held for the same root.
        m_Game = PlayingGame(*m_Root);
        ASSERT_NE(m_Game->Level(), nullptr);
        m_Map = m_Game->Level()->Map();
        ASSERT_NE(m_Map, nullptr) << "the level template carries the map";
    }

    test::BootedGame m_Booted;
    // These three point into the booted game and own nothing. After a level change m_Game and
    // m_Map must be looked up again before use.
    fw::FrameworkRoot* m_Root = nullptr;
    DefaultGame* m_Game = nullptr;
    Map* m_Map = nullptr;
};

TEST_F(LevelChain, TakesSerialIdsInBuildOrderLevelSpawnersThenFinishZone) {
    const int32_t levelId = m_Game->LevelData()->Id();
    EXPECT_EQ(m_Game->Level()->LevelData(), m_Game->LevelData());
    // This is fatal because the loop below indexes four spawners.
    ASSERT_EQ(m_Map->WeightSpawners().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "spawner " << i);
        const auto& record = m_Map->WeightSpawners()[i]->WeightSpawnerData();
        ASSERT_NE(record, nullptr);
        // Serial ids count down. If the level has id L, the spawners have L-1 to L-4 and the
        // finish zone L-5, so taking one more id anywhere in the build shifts the later ones and
        // fails here.
        EXPECT_EQ(record->Id(), levelId - 1 - static_cast<int32_t>(i));
        EXPECT_EQ(record->TypeId(), 30002);
        ASSERT_EQ(record->SpawnWeightTypeEntries().size(), 1u);
        // Spawner 0 gets type 28000 and spawner 3 gets 28003. On the next level the first spawner
        // starts at 28100.
        EXPECT_EQ(record->SpawnWeightTypeEntries()[0].WeightTypeId, 28000 + static_cast<int32_t>(i))
            << "level 0: band 0, the spawner's index";
        EXPECT_NE(m_Root->Entity().GetEntity(record->Id()), nullptr) << "a spawner entity per record";
    }
    EXPECT_EQ(m_Game->FinishZone()->GetFinishZoneData()->Id(), levelId - 5);
    EXPECT_EQ(m_Game->FinishZone()->GetFinishZoneData()->TypeId(), 30001);
}

TEST_F(LevelChain, SizesTheFinishZoneFromTheFinishLineAndStandsItThere) {
    const Transform& line = *m_Map->FinishZone();
    const Aabb bounds = line.Owner().GetComponent<MeshRenderer>()->Bounds();
    const FinishZoneData& record = *m_Game->FinishZone()->GetFinishZoneData();
    EXPECT_FLOAT_EQ(record.OverlapBoxSize().x, bounds.max.x - bounds.min.x);
    // Width and depth come from the rendered line, but the height is fixed at 30, so the flat
    // strip becomes a tall trigger box.
    EXPECT_FLOAT_EQ(record.OverlapBoxSize().y, 30.0f);
    EXPECT_FLOAT_EQ(record.OverlapBoxSize().z, bounds.max.z - bounds.min.z);
    // The comparisons above would also hold for a box of no size, so this makes sure that the line
    // had real bounds to copy.
    EXPECT_GT(record.OverlapBoxSize().x, 1.0f) << "the line is a wide strip";
    EXPECT_EQ(record.Position(), line.Position());
    const BoxCollider* box = m_Game->FinishZone()->GetBoxCollider();
    ASSERT_NE(box, nullptr);
    // The record is filled first and the collider takes its size from it, so the two must agree
    // exactly.
    EXPECT_EQ(box->Size(), record.OverlapBoxSize());
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(m_Game->FinishZone()->Owner().Layer(), Constant::Layer::FinishZoneLayerId());
    EXPECT_EQ(m_Game->Level()->Owner().Layer(), Constant::Layer::FinishZoneLayerId());
}

TEST_F(LevelChain, ShowsThePlayerAtTheBornPointAndPointsTheCameraAtIt) {
    const auto& player = m_Game->PlayerData();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Id(), 1);
    EXPECT_EQ(player->TypeId(), 18000);
    EXPECT_EQ(player->Strength(), 1) << "an empty save starts at strength 1";
    EXPECT_EQ(player->Power(), 0);
    EXPECT_EQ(player->Position(), m_Map->BornPoint()->Position());
    EXPECT_EQ(player->GetLevelData(), m_Game->LevelData());
    // Pointers are compared: the map has to hold the same record as the game, not an equal copy,
    // or later changes to the player would not reach it.
    EXPECT_EQ(m_Map->GetPlayerData(), player) << "the map watches the record for the next level";
    EXPECT_FALSE(m_Map->NextLevelShows());
    ASSERT_NE(m_Game->PlayerFollowCamera(), nullptr);
    ASSERT_NE(m_Game->Player(), nullptr) << "the player is shown with the record";
    EXPECT_EQ(m_Game->Player()->PlayerData(), player);
    // Both camera targets are the transform of the player entity that is shown now, so the camera
    // moves with it and needs no copied position.
    EXPECT_EQ(m_Game->PlayerFollowCamera()->Follow(), &m_Game->Player()->CachedTransform());
    EXPECT_EQ(m_Game->PlayerFollowCamera()->LookAt(), &m_Game->Player()->CachedTransform());
}

TEST_F(LevelChain, SwitchesPlayerWeightContactsOffAndGivesTheLevelACableSolver) {
    using L = Constant::Layer;
    // One pair of layers. When ignored is true, bodies on the two layers pass through each other.
    struct Case {
        const char* what;
        int a, b;
        bool ignored;
    };
    // Dragged and waiting weights sit on different layers. The finish zone sees the first kind and
    // ignores the second, so a weight has to change its layer when it is picked up before the zone
    // can notice it.
    for (const Case& c : {Case{"characters pass through dragged weights", L::PlayerLayerId(), L::WeightLayerId(), true},
                          {"characters touch waiting weights", L::PlayerLayerId(), L::WaitingWeightLayerId(), false},
                          {"the finish zone sees dragged weights", L::FinishZoneLayerId(), L::WeightLayerId(), false},
                          {"dragged weights bump each other", L::WeightLayerId(), L::WeightLayerId(), false},
                          {"waiting weights ignore each other", L::WaitingWeightLayerId(), L::WaitingWeightLayerId(),
                           true},
                          {"and the level's areas", L::WaitingWeightLayerId(), L::FinishZoneLayerId(), true},
                          {"and dragged weights", L::WaitingWeightLayerId(), L::WeightLayerId(), true},
                          {"and the default layer", L::WaitingWeightLayerId(), L::DefaultLayerId(), true}})
        EXPECT_EQ(m_Booted.Physics().IsLayerCollisionIgnored(c.a, c.b), c.ignored) << c.what;
    ASSERT_NE(GameEntry::Cable(), nullptr);
    ASSERT_NE(GameEntry::Cable()->Solver(), nullptr);
    // The solver is there before anything is dragged, so it starts with no cables.
    EXPECT_EQ(GameEntry::Cable()->Solver()->CableCount(), 0u);
}

TEST_F(LevelChain, FillsEverySpawnerAreaWithWaitingWeights) {
    // One second of ticks gives the spawners time to fill their cells and the weights time to
    // load.
    m_Booted.Tick(60);
    EXPECT_GE(WaitingWeights(*m_Root), 40) << "four spawner areas with at least ten cells each";
    // If each weight touched just its own area there would be at least one pair per weight, such
    // as 40 pairs for 40 weights. Staying below the number of weights shows that this cost is not
    // paid.
    EXPECT_LT(m_Booted.Physics().PairCount(), size_t(WaitingWeights(*m_Root)))
        << "packed waiting weights pair neither with each other nor with their areas";
    for (WeightSpawnerNormal* spawner : m_Map->WeightSpawners())
        EXPECT_TRUE(spawner->WeightSpawnerData()->FreeCells().empty()) << "every cell holds a weight";
    for (const char* name : {"Wooden Dumbbell", "Wooden Kettlebell", "Wooden Barbell", "Wooden Tire"}) {
        SCOPED_TRACE(name);
        // The group's name is "Weight_" and the weight's name, spaces kept, as in "Weight_Wooden
        // Dumbbell".
        const fw::EntityGroup* group = m_Root->Entity().GetEntityGroup(std::string("Weight_") + name);
        ASSERT_NE(group, nullptr) << "one group per weight name, made by the first show";
        EXPECT_EQ(group->InstanceAutoReleaseInterval(), 60.0f);
        EXPECT_EQ(group->InstanceCapacity(), 30);
        EXPECT_EQ(group->InstanceExpireTime(), 60.0f);
        EXPECT_EQ(group->InstancePriority(), 0);
        // At level 0 each spawner has a single weight type, so each of the four groups holds at
        // least one area's ten cells.
        EXPECT_GE(group->EntityCount(), 10);
    }
}

TEST_F(LevelChain, ShowingAWeightOfAnExistingGroupKeepsTheGroup) {
    const fw::EntityGroup* before = m_Root->Entity().GetEntityGroup("Weight_Wooden Dumbbell");
    ASSERT_NE(before, nullptr);
    const size_t groups = m_Root->Entity().GetAllEntityGroups().size();
    // Type 28000 is the one the first spawner uses at this level, so its group already exists when
    // this weight is shown.
    auto record = std::make_shared<WeightData>(EntityExtension::GenerateSerialId(), 28000, 0);
    record->SetPosition({0, 0, -10});
    EntityExtension::ShowWeight(m_Root->Entity(), record);
    // Showing does not finish within the call, so the test waits until the entity with this id is
    // there.
    ASSERT_TRUE(m_Booted.TickUntil([&] { return m_Root->Entity().GetEntity(record->Id()) != nullptr; }));
    // The same address means that the group was neither replaced nor made anew, and the unchanged
    // number of groups below rules out a second one under another name.
    EXPECT_EQ(m_Root->Entity().GetEntityGroup("Weight_Wooden Dumbbell"), before);
    EXPECT_EQ(m_Root->Entity().GetAllEntityGroups().size(), groups);
    EXPECT_EQ(&m_Root->Entity().GetEntity(record->Id())->Group(), before);
}

TEST_F(LevelChain, TheGroundBakesANavigationMeshThatReachesEverySpawnerAndNotTheSea) {
    ASSERT_TRUE(m_Booted.Navigation().Bake());
    // The mesh is fetched after the bake, so the paths below are searched on the one just made.
    const NavMesh* mesh = m_Booted.Navigation().Mesh();
    ASSERT_NE(mesh, nullptr);
    const glm::vec3 born = m_Map->BornPoint()->Position();
    for (WeightSpawnerNormal* spawner : m_Map->WeightSpawners()) {
        const glm::vec3 area = spawner->GetTransform().Position();
        // An empty path means that the point cannot be reached. Both ends are on the level as it
        // was built, so an obstacle closing off an area fails here.
        EXPECT_FALSE(mesh->FindPath(born, area).empty()) << spawner->Owner().Name() << " reachable from the born point";
    }
    for (const char* zone : {"Zones/WorkoutZonePlayer", "Zones/BatteryZone", "Zones/NextLevelZone"})
        EXPECT_FALSE(mesh->FindPath(born, m_Game->Level()->Owner().Find(zone)->GetTransform().Position()).empty())
            << zone;
    EXPECT_FALSE(mesh->NearestPoint(born + glm::vec3(0, 0, -40))) << "the sea beyond the island is not walkable";
}

TEST_F(LevelChain, TheNextLevelPaintsItsOwnGroundAndTakesANewSolverWhileTheOldOneGoes) {
    // The colour is copied by value, because the level that owns the material is gone by the time
    // it is compared.
    const glm::vec3 firstGround =
        m_Game->Level()->Owner().Find("Land/Top")->GetComponent<MeshRenderer>()->GetMaterial().baseColour;
    // This is kept for its address alone and is not followed after the level has changed.
    const CableSolver* firstSolver = GameEntry::Cable()->Solver();
    m_Game->EnterNextLevel();
    ASSERT_TRUE(m_Booted.TickUntil([&] { return PlayingGame(*m_Root) && PlayingGame(*m_Root)->Level(); }, 240));
    ASSERT_TRUE(m_Booted.TickUntil([&] { return LevelBuilt(*m_Root); }, 240));
    // The fixture's m_Game is from the first level, so the game is looked up again here.
    DefaultGame& game = *PlayingGame(*m_Root);
    // Levels count from 0: this is the second level, whose ground is entry 1 of the land materials
    // and whose first spawner uses type 28100 instead of 28000.
    EXPECT_EQ(game.LevelData()->Level(), 1);
    // The old level's entities have to leave their groups. If they stayed, the counts would be 2,
    // 2 and 8.
    EXPECT_EQ(GroupCount(*m_Root, "Level"), 1) << "the old level is hidden";
    EXPECT_EQ(GroupCount(*m_Root, "FinishZone"), 1);
    EXPECT_EQ(GroupCount(*m_Root, "WeightSpawner"), 4);
    Map& map = *game.Level()->Map();
    EXPECT_EQ(map.WeightSpawners()[0]->WeightSpawnerData()->SpawnWeightTypeEntries()[0].WeightTypeId, 28100);
    const glm::vec3 secondGround =
        game.Level()->Owner().Find("Land/Top")->GetComponent<MeshRenderer>()->GetMaterial().baseColour;
    EXPECT_EQ(secondGround, map.LandMaterials()[1].baseColour);
    EXPECT_NE(secondGround, firstGround) << "the two scenes' islands look different";
    ASSERT_NE(GameEntry::Cable()->Solver(), nullptr);
    EXPECT_NE(GameEntry::Cable()->Solver(), firstSolver) << "a solver belongs to one level";
    std::vector<CableSolver*> solvers;
    // The solvers of all roots go into one list, inactive ones included, so a leftover from the
    // first level would show up as a second entry.
    for (GameObject* root : m_Booted.GetWorld().Roots())
        root->GetComponentsInChildren(solvers, true);
    EXPECT_EQ(solvers, std::vector<CableSolver*>{GameEntry::Cable()->Solver()}) << "the old solver is gone";
    EXPECT_EQ(map.GetPlayerData(), game.PlayerData());
    EXPECT_FALSE(map.NextLevelShows());
}

} // namespace
} // namespace hh::game
