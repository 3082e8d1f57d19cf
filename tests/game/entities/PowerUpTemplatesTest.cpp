/*
 * Checks that the shipped entity table leads to templates that can be built and that hold the
 * parts the game looks for. The fixture loads the Entity table and registers the render and
 * physics components. Build then follows one row from type id to asset name, file, template and
 * finished object. The tests look for the battery's caption label and for a trigger collider on
 * the power-ups.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/WorldLabel.h"
#include "game/common/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/data/TableLoading.h"

namespace hh::game {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;

/// The shipped entity table and a world that builds templates with the engine's components.
struct PowerUpTemplatesFixture : ::testing::Test {
    // The declaration order counts: the table manager is constructed from the resources and events
    // above it.
    fw::ResourceManager resources{kAssets};
    fw::EventPool events;
    fw::DataTableManager tables{resources, events};
    World world;

    PowerUpTemplatesFixture() {
        // The row types have to be known before the table is loaded, since loading creates rows of
        // those types.
        DataTableExtension::RegisterRowTypes(tables);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is reported with EXPECT.
        const Status loaded = test::LoadTablesNow(tables, resources, events, {"Entity"});
        EXPECT_TRUE(loaded) << loaded.ErrorMessage();
        // A template names its components by type, so the registry must know them before Build
        // instantiates anything.
        RegisterRenderComponents(world.Registry(), kAssets);
        RegisterPhysicsComponents(world.Registry());
    }

    /// The object the entity table's row builds, or null (with the reason as a failure).
    GameObject* Build(int typeId) {
        const DREntity* row = tables.GetDataTable<DREntity>()->GetDataRow(typeId);
        EXPECT_NE(row, nullptr) << typeId;
        if (!row)
            return nullptr;
        const std::string asset = AssetUtility::GetEntityAsset(row->AssetName());
        // The asset path starts with "Assets/", the folder kAssets already stands for, so that
        // prefix is cut: "Assets/GameMain/x.json" becomes kAssets / "GameMain/x.json".
        Result<ObjectTemplate> loaded = ObjectTemplate::Load(kAssets / asset.substr(std::string("Assets/").size()));
        EXPECT_TRUE(loaded) << loaded.ErrorMessage();
        if (!loaded)
            return nullptr;
        Result<GameObject*> built = loaded->Instantiate(world);
        EXPECT_TRUE(built) << built.ErrorMessage();
        return built ? *built : nullptr;
    }
};

TEST_F(PowerUpTemplatesFixture, TheBatteryCarriesItsCaptionBubble) {
    GameObject* battery = Build(40000);
    ASSERT_NE(battery, nullptr);
    GameObject* bubble = battery->Find("Canvas/Bubble");
    ASSERT_NE(bubble, nullptr) << "the caption lives at Canvas/Bubble";
    EXPECT_NE(bubble->GetComponentInChildren<WorldLabel>(true), nullptr) << "with a text label under it";
    EXPECT_NE(Build(40001), nullptr) << "the Power token";
}

TEST_F(PowerUpTemplatesFixture, EveryPowerUpHasATrigger) {
    // The list covers both the 500xx and the 501xx rows. The type id goes into the messages
    // because one loop checks them all.
    for (int typeId : {50000, 50001, 50002, 50100, 50101, 50102, 50104}) {
        GameObject* item = Build(typeId);
        ASSERT_NE(item, nullptr) << typeId;
        const Collider* trigger = item->GetComponent<Collider>();
        ASSERT_NE(trigger, nullptr) << typeId;
        EXPECT_TRUE(trigger->IsTrigger()) << typeId;
    }
}

} // namespace
} // namespace hh::game
