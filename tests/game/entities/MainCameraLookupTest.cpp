/*
 * Takes one world through the states that decide FindMainCamera's answer: no camera, an unmarked
 * one, a marked one beside it, then each switched off. Every step builds on the previous one.
 */
#include "game/entities/MainCameraLookup.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneCamera.h"

namespace hh::game {
namespace {

TEST(MainCameraLookup, PrefersTheActiveMainCameraElseTheFirstActiveOne) {
    World world;
    EXPECT_EQ(FindMainCamera(world), nullptr);

    GameObject& rig = world.CreateObject("Rig");
    SceneCamera& side = world.CreateObject("Side", &rig).AddComponent<SceneCamera>();
    EXPECT_EQ(FindMainCamera(world), &side) << "without a main camera the first active one draws";

    GameObject& mainObject = world.CreateObject("Main");
    SceneCamera& main = mainObject.AddComponent<SceneCamera>();
    main.SetMain(true);
    EXPECT_EQ(FindMainCamera(world), &main);

    mainObject.SetActive(false);
    EXPECT_EQ(FindMainCamera(world), &side) << "an inactive camera draws nothing";
    // The camera's own object stays active; its inactive parent is enough to rule it out.
    rig.SetActive(false);
    EXPECT_EQ(FindMainCamera(world), nullptr);
}

} // namespace
} // namespace hh::game
