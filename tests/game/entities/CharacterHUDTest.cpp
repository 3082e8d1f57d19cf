/*
 * Checks that the label above a character follows its player record and stays turned like the main
 * camera. Both are refreshed as the world ticks, so each change to the record or the camera is
 * followed by a tick before it is checked.
 */
#include "game/entities/CharacterHUD.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "game/data/PlayerData.h"

namespace hh::game {
namespace {

TEST(CharacterHUD, ShowsTheRecordsTitleTurnedLikeTheMainCamera) {
    World world;
    GameObject& camera = world.CreateObject("Camera");
    camera.GetTransform().SetLocalRotation(EulerDegreesToQuat({50, 10, 0}));
    camera.AddComponent<SceneCamera>().SetMain(true);
    GameObject& character = world.CreateObject("Character");
    // The character is turned so that copying the camera's rotation into the child's local
    // rotation would give the wrong result; the world rotation is what must match.
    character.GetTransform().SetLocalRotation(EulerDegreesToQuat({0, 135, 0}));
    GameObject& hud = world.CreateObject("CharacterHUD", &character);
    auto& behaviour = hud.AddComponent<CharacterHUD>();
    auto& label = world.CreateObject("Title", &hud).AddComponent<WorldLabel>();
    label.SetText("placeholder");

    world.Tick(0.1f);
    EXPECT_EQ(behaviour.Title(), &label);
    EXPECT_EQ(label.Text(), "placeholder") << "without a record the label stays as it is";

    auto player = std::make_shared<PlayerData>(1, 18000, 0, 0);
    player->SetStrength(10);
    behaviour.SetPlayerData(player);
    world.Tick(0.1f);
    EXPECT_EQ(label.Text(), player->Title());
    const glm::quat facing = hud.GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(facing, camera.GetTransform().Rotation())), 1.0f, 1e-5f);

    player->SetStrength(200);
    world.Tick(0.1f);
    EXPECT_EQ(label.Text(), player->Title()) << "the title follows the record";
    EXPECT_NE(label.Text(), "Noob");

    world.Destroy(camera);
    // This tick runs with no main camera at all, which the component must survive before it can
    // pick up the next one.
    world.Tick(0.1f);
    GameObject& next = world.CreateObject("NextCamera");
    next.GetTransform().SetLocalRotation(EulerDegreesToQuat({30, -40, 0}));
    next.AddComponent<SceneCamera>().SetMain(true);
    world.Tick(0.1f);
    EXPECT_NEAR(std::abs(glm::dot(hud.GetTransform().Rotation(), next.GetTransform().Rotation())), 1.0f, 1e-5f)
        << "a new scene's camera is found";
}

} // namespace
} // namespace hh::game
