/*
 * Builds a small level in a temporary folder and drives it frame by frame for tests. The
 * constructor lays out assets, registers components and tables, creates the entity manager and
 * cables, then installs pointers to them as the current game. The show methods hand the manager a
 * data record and run frames until it lists the entity. The queries read back from that same
 * manager, so they see what the game code has shown or hidden since.
 */
#include "support/WeightRig.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/cable/CableSolver.h"
#include "engine/kits/KitComponents.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "framework/entity/EntityManager.h"
#include "game/common/EntitySerialId.h"
#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRWeight.h"
#include "game/data/DataTableExtension.h"
#include "game/data/PlayerData.h"
#include "game/data/WeightData.h"
#include "game/data/WeightSpawnerData.h"
#include "game/entities/Character.h"
#include "game/entities/Weight.h"
#include "game/entities/LevelComponents.h"
#include "game/entities/WeightComponents.h"
#include "game/entities/WeightSpawner.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/flow/GameFrameworkSetup.h"
#include "support/TableRows.h"

namespace hh::test {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;

} // namespace

WeightRig::WeightRig() {
    namespace fs = std::filesystem;
    // Made first because a recursive copy creates its target folder but not that folder's missing
    // parents.
    fs::create_directories(dir / "GameMain/Entities");
    fs::copy(kAssets / "GameMain/Entities/Weights", dir / "GameMain/Entities/Weights", fs::copy_options::recursive);
    fs::copy(kAssets / "GameMain/Animators", dir / "GameMain/Animators", fs::copy_options::recursive);
    fs::copy(kAssets / "GameMain/Entities/Cable", dir / "GameMain/Entities/Cable", fs::copy_options::recursive);
    // Equipment paths start below the root object: Hauler holds Human, which holds Bar, hence
    // Human/Bar.
    WriteFile(dir / "GameMain/Entities/Test/Hauler.json", R"({"name": "Hauler", "layer": "Player",
        "components": [{"type": "CharacterController", "radius": 0.5, "height": 2, "center": [0, 1, 0]},
                       {"type": "CableBody", "offset": [0, 1, 0]}],
        "children": [{"name": "Human", "components": [{"type": "HumanoidModel", "controller": "GameMain/Animators/Humanoid.json"},
                                                       {"type": "PlayerHuman", "WorkoutEquipments": ["Human/Bar"]}],
                      "children": [{"name": "Bar"},
                                   {"name": "CharacterHUD", "components": [{"type": "CharacterHUD"}]}]}]})");
    WriteFile(dir / "GameMain/Entities/Test/Spawner.json", R"({"name": "Spawner"})");

    // Names come before ids: the next line resolves the layers from the table filled here, and the
    // Hauler template refers to its layer by name.
    game::GameFrameworkSetup::NameLayers(world.Layers());
    gameEntry.context.layers = game::Constant::Layer::Resolve(world.Layers());
    RegisterPhysicsComponents(world.Registry());
    RegisterRenderComponents(world.Registry(), dir.Path());
    RegisterKitComponents(world.Registry());
    game::RegisterWeightComponents(world.Registry(), dir.Path());
    game::RegisterLevelComponents(world.Registry());
    game::GameFrameworkSetup::SetUpCollisionMatrix(physics);

    GameObject& ground = world.CreateObject("Ground");
    // Half the slab's height of 1, so its top face lies at y = 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});

    game::DataTableExtension::RegisterRowTypes(tables);
    AddTableRows<game::DRWeight>(tables, {"\t28000\t\tDumbbell\t2\t40\t3\t0.8", "\t28002\t\tBarbell\t30\t680\t3\t1.2",
                                     "\t28003\t\tTyre\t100\t2400\t3\t1.5"});
    AddTableRows<game::DRPlayer>(tables, {"\t18000\tHero\t5.5\t1\t1.2\t3\t0.5\t0.1\t0"});
    // Ids tie the tables together: 28000 is the dumbbell in both the weight and entity rows, and
    // 18000 the character in both the player and entity rows.
    AddTableRows<game::DREntity>(tables, {"\t28000\t\tWeights/Dumbbell", "\t28002\t\tWeights/Barbell",
                                     "\t28003\t\tWeights/Tire", "\t18000\t\tTest/Hauler", "\t30002\t\tTest/Spawner"});
    entities = std::make_unique<fw::EntityManager>(world, events, resources);
    // ShowCharacter and ShowSpawner name these two groups, so the spellings must match.
    entities->AddEntityGroup("Player", 60, 4, 60, 0);
    entities->AddEntityGroup("WeightSpawner", 60, 4, 60, 0);

    auto made = game::CableComponent::FromAssets(world, resources);
    EXPECT_TRUE(made) << (made ? "" : made.ErrorMessage());
    cables = std::make_unique<game::CableComponent>(std::move(*made));
    cables->SetUpCableSolver();
    // Comes last because it takes raw pointers to the manager and the cables, which exist only
    // now; the rig keeps ownership.
    gameEntry.Install({.world = &world,
                       .dataTable = &tables,
                       .entity = entities.get(),
                       .event = &events,
                       .resource = &resources,
                       .tweens = &tweens.Tweens(),
                       .clock = &world.GetClock(),
                       .cable = cables.get()});
}

// Drops the entities while the cables and the installed context still live. Left to member order,
// gameEntry would end first, then cables, and the entities would be torn down without them.
WeightRig::~WeightRig() { entities.reset(); }

void WeightRig::Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Tick(1.0f / 60.0f);
        events.Dispatch();
        resources.Update();
        // Takes the clock's own step rather than 1/60, so entities see the same time as the world.
        const float dt = world.GetClock().DeltaTime();
        entities->Update(dt, dt);
    }
}

void WeightRig::RunFor(float seconds) {
    // Measured on the game clock in whole frames, so it can overshoot by part of a frame; a span
    // of zero runs none.
    const double end = world.GetClock().Time() + seconds;
    while (world.GetClock().Time() < end)
        Pump();
}

std::shared_ptr<game::PlayerData> WeightRig::Record(int id, int64_t strength) {
    // 18000 is the player row added in the constructor.
    return std::make_shared<game::PlayerData>(id, 18000, strength, 0);
}

void WeightRig::ShowCharacter(const fw::EntityLogicType& logic, int id, int64_t strength, const glm::vec3& position) {
    auto record = Record(id, strength);
    // Set before the show, since the record goes along with the request.
    record->SetPosition(position);
    entities->ShowEntity(id, logic, "Assets/GameMain/Entities/Test/Hauler.json", "Player", 90, record);
    PumpUntilShown(id);
}

game::Weight& WeightRig::ShowWeight(int kind, const glm::vec3& position, int ownerId) {
    const int id = game::EntitySerialId::Next();
    auto record = std::make_shared<game::WeightData>(id, kind, ownerId);
    record->SetPosition(position);
    game::Weight::ShowWeight(*entities, record);
    PumpUntilShown(id);
    RunFor(1.0f); // the appearing animation
    return static_cast<game::Weight&>(entities->GetEntity(id)->Logic());
}

game::WeightSpawner& WeightRig::ShowSpawner(int kind, const glm::vec3& centre, float width, float height) {
    const int id = game::EntitySerialId::Next();
    // One entry in the list leaves the spawner a single kind to pick; the last size value is the
    // cell radius.
    auto record = std::make_shared<game::WeightSpawnerData>(
        id, 30002, std::vector<game::SpawnWeightTypeEntry>{{kind, 100}}, game::WeightSpawnerSize{width, height, 1.0f});
    record->SetPosition(centre);
    entities->ShowEntity<game::WeightSpawner>(id, "Assets/GameMain/Entities/Test/Spawner.json", "WeightSpawner", 80,
                                              record);
    PumpUntilShown(id);
    return static_cast<game::WeightSpawner&>(entities->GetEntity(id)->Logic());
}

void WeightRig::PumpUntilShown(int id) {
    // Looks before it pumps, so an entity already there costs no frame; after 10 frames without it
    // the test fails.
    for (int frame = 0; frame < 10 && !entities->HasEntity(id); ++frame)
        Pump();
    ASSERT_TRUE(entities->HasEntity(id)) << "entity " << id << " was not shown";
}

game::Character* WeightRig::CharacterWithId(int id) const {
    const fw::FrameworkEntity* entity = entities->GetEntity(id);
    // Null both for an id without an entity and for an entity whose logic is not a Character.
    return entity ? dynamic_cast<game::Character*>(&entity->Logic()) : nullptr;
}

std::vector<game::Weight*> WeightRig::Weights() const {
    std::vector<game::Weight*> weights;
    // Characters and spawners share this manager with the weights; the cast keeps just the
    // weights.
    for (fw::FrameworkEntity* entity : entities->GetAllLoadedEntities())
        if (auto* weight = dynamic_cast<game::Weight*>(&entity->Logic()))
            weights.push_back(weight);
    return weights;
}

std::vector<game::Weight*> WeightRig::WaitingWeights() const {
    std::vector<game::Weight*> waiting;
    for (game::Weight* weight : Weights())
        if (!weight->WeightData()->IsPickedUp())
            waiting.push_back(weight);
    return waiting;
}

// No solver counts as no cables.
size_t WeightRig::CableCount() const { return cables->Solver() ? cables->Solver()->CableCount() : 0; }

} // namespace hh::test
