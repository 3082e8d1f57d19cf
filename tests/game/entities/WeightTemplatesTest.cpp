/*
 * Loads the shipped entity table, gathers the distinct templates its weight rows name, and builds
 * each one in a bare world to inspect its components. The rows must be loaded before the names can
 * be read, and the components registered before a template is instantiated.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cable/CableBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ResourceManager.h"
#include "game/common/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/data/TableLoading.h"
#include "game/flow/GameFrameworkSetup.h"

namespace hh::game {
namespace {

const std::filesystem::path kAssets = HH_TEST_ASSETS;

// Every weight kind of the shipped entity table builds with the game's components into what a weight needs: one
// collider with a rigid body and a cable body on the root (the pick-up switches them), and a model of several parts.
TEST(WeightTemplates, EveryShippedKindIsABodyWithACableBodyAndAModel) {
    fw::ResourceManager resources{kAssets};
    fw::EventPool events;
    fw::DataTableManager tables{resources, events};
    DataTableExtension::RegisterRowTypes(tables);
    const Status loaded = test::LoadTablesNow(tables, resources, events, {"Entity"});
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    World world;
    ASSERT_TRUE(GameFrameworkSetup::RegisterComponents(world.Registry(), kAssets));

    std::set<std::string> assets;
    // Covers 48 ids from 28000 to 29103; band 11 with spawner 3 gives 28000 + 1100 + 3. The set
    // folds repeated names together, so each template is built once.
    for (int band = 0; band < 12; ++band)
        for (int spawner = 0; spawner < 4; ++spawner) {
            const DREntity* row = tables.GetDataTable<DREntity>()->GetDataRow(28000 + 100 * band + spawner);
            ASSERT_NE(row, nullptr);
            assets.insert(row->AssetName());
        }
    ASSERT_EQ(assets.size(), 4u) << "a dumbbell, a kettlebell, a barbell and a tyre";
    for (const std::string& asset : assets) {
        auto made = ObjectTemplate::Load(resources.PathOf(AssetUtility::GetEntityAsset(asset)));
        ASSERT_TRUE(made) << made.ErrorMessage();
        auto object = made->Instantiate(world);
        ASSERT_TRUE(object) << object.ErrorMessage();
        GameObject& root = **object;
        std::vector<Collider*> colliders;
        root.GetComponentsInChildren(colliders, true);
        // Stops the test here on a wrong count, because the next lines read the first collider.
        ASSERT_EQ(colliders.size(), 1u) << asset;
        // Weights look up their collider on their own object, so one placed on a child would not
        // be found by the pick-up.
        EXPECT_EQ(&colliders[0]->Owner(), &root) << asset;
        EXPECT_TRUE(colliders[0]->IsTrigger()) << asset << " waits as a trigger";
        const Rigidbody* body = root.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << asset;
        EXPECT_TRUE(body->IsKinematic()) << asset;
        EXPECT_NE(root.GetComponent<CableBody>(), nullptr) << asset;
        std::vector<MeshRenderer*> parts;
        root.GetComponentsInChildren(parts, true);
        // A lower bound, so a model may gain parts without breaking the test.
        EXPECT_GE(parts.size(), 3u) << asset;
    }
}

} // namespace
} // namespace hh::game
