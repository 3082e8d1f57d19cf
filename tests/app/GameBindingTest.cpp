/*
 * Steps a freshly bound game and checks on each frame that its loading callback is true exactly
 * while no player exists. The tween system is built on the world, the binding takes both, and the
 * framework root gets its settings from that binding, so they are created in this order.
 */
#include "app/GameBinding.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "framework/FrameworkRoot.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/PlayingGame.h"
#include "support/TempDir.h"

namespace hh::app {
namespace {

// The game loads until its player first shows, and never again after: a window shows few frames only until then.
TEST(GameBinding, TheGameLoadsUntilThePlayerFirstShows) {
    test::TempDir data;
    World world;
    TweenSystem tweens(world);
    GameBinding game = MakeGameBinding(BootContext{&world, &tweens.Tweens(), HH_TEST_ASSETS, data.Path()});
    auto& root = world.CreateObject("GameFramework")
                     .AddComponent<fw::FrameworkRoot>(FrameworkSettingsFor(game, HH_TEST_ASSETS, data.Path()));
    ASSERT_TRUE(game.loading);
    int frame = 0;
    // The check runs before the tick, so the frame that first has a player is itself checked as
    // loaded. 600 frames are ten simulated seconds.
    for (; frame < 600 && !root.QuitCode(); ++frame) {
        const game::DefaultGame* playing = game::DefaultGameOf(root);
        const bool shown = playing && playing->Player();
        EXPECT_EQ(game.loading(root), !shown) << "frame " << frame;
        if (shown)
            break;
        world.Tick(1.0f / 60.0f);
    }
    ASSERT_FALSE(root.QuitCode()) << "the game stopped";
    ASSERT_LT(frame, 600) << "the player never showed";
    for (int later = 0; later < 30; ++later)
        world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(game.loading(root));
    world.SendApplicationQuit();
    game.shutdown();
}

} // namespace
} // namespace hh::app
