/*
 * Checks what GameFrameworkSetup::RegisterComponents adds to a world's component registry:
 * humanoid models that take named palettes and a default animator controller from the asset root.
 * One test builds three characters from scene text with the shipped assets, and the other
 * registers from an empty directory to see how a missing file is reported.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/HumanoidModel.h"
#include "game/flow/GameFrameworkSetup.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

TEST(GameFrameworkSetup, CharactersWearTheGamesPalettesAndPlayItsController) {
    World world;
    // Comes before the scene is instantiated, because the component types named in its JSON must
    // already be known to this world's registry.
    const Status registered = GameFrameworkSetup::RegisterComponents(world.Registry(), HH_TEST_ASSETS);
    ASSERT_TRUE(registered) << registered.ErrorMessage();
    auto scene = ObjectTemplate::Parse(R"({"objects": [
        {"name": "Player", "components": [{"type": "HumanoidModel", "palette": "player"}]},
        {"name": "Partner0", "components": [{"type": "HumanoidModel", "palette": "partner0"}]},
        {"name": "Partner1", "components": [{"type": "HumanoidModel", "palette": "partner1"}]}
    ]})",
                                       "scene.json");
    ASSERT_TRUE(scene) << scene.ErrorMessage();
    auto objects = scene->InstantiateAll(world);
    ASSERT_TRUE(objects) << objects.ErrorMessage();

    const HumanoidModel& player = *world.Find("Player")->GetComponent<HumanoidModel>();
    const HumanoidModel& partner0 = *world.Find("Partner0")->GetComponent<HumanoidModel>();
    const HumanoidModel& partner1 = *world.Find("Partner1")->GetComponent<HumanoidModel>();
    EXPECT_EQ(player.Palette().shirt, glm::vec3(0.16f, 0.56f, 0.98f)) << "the player's shirt is blue";
    // Together the three comparisons cover each pair, so no two characters may share a shirt
    // colour.
    EXPECT_NE(partner0.Palette().shirt, player.Palette().shirt);
    EXPECT_NE(partner1.Palette().shirt, player.Palette().shirt);
    EXPECT_NE(partner1.Palette().shirt, partner0.Palette().shirt);
    // The lookup is by exact name, so "isTrainning" has to match the controller's own spelling.
    for (const HumanoidModel* model : {&player, &partner0, &partner1})
        EXPECT_NE(model->GetAnimator().Controller().FindParameter("isTrainning"), AnimatorController::kNone)
            << "a character that names no controller plays the humanoid one";
}

TEST(GameFrameworkSetup, AMissingPaletteFileIsNamedAndTheTypesStillExist) {
    test::TempDir assets;
    World world;
    const Status registered = GameFrameworkSetup::RegisterComponents(world.Registry(), assets.Path());
    ASSERT_FALSE(registered);
    EXPECT_NE(registered.ErrorMessage().find((assets / "GameMain/Palettes/Humanoid.json").string()), std::string::npos)
        << registered.ErrorMessage();
    // Registration reports the failure but still leaves the types in the registry, including ones
    // that need no palette.
    for (const char* type : {"HumanoidModel", "MeshRenderer", "Canvas", "Rigidbody"})
        EXPECT_TRUE(world.Registry().Has(type)) << type;
}

} // namespace
} // namespace hh::game
