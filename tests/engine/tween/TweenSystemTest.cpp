#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace hh {
namespace {

TEST(TweenSystem, MovesTransformsWithTheWorldClockAndDiesWithTheObject) {
    World world;
    TweenSystem tweens(world);
    GameObject& box = world.CreateObject("box");
    tweens.Move(box.GetTransform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i)
        world.Tick(1.0f / 60.0f);
    EXPECT_NEAR(box.GetTransform().Position().x, 5.0f, 0.05f);

    world.GetClock().SetTimeScale(0.0f); // paused by a full-screen ad: the tween waits
    world.Tick(0.5f);
    EXPECT_NEAR(box.GetTransform().Position().x, 5.0f, 0.05f);
    world.GetClock().SetTimeScale(1.0f);

    world.Destroy(box);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(tweens.Tweens().ActiveCount(), 0) << "a destroyed object's tweens are killed, not left dangling";
    world.Tick(1.0f / 60.0f);
}

TEST(TweenSystem, AWorldThatOutlivesItsTweensStillFreesObjectsThatHadLiveTweens) {
    // The program tears its world down after the tween system, with tweens still running on the world's objects.
    World world;
    GameObject& box = world.CreateObject("box");
    {
        TweenSystem tweens(world);
        tweens.Move(box.GetTransform(), {10, 0, 0}, 1.0f);
        world.Tick(1.0f / 60.0f);
    }
    world.Destroy(box);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(world.Find("box"), nullptr);
}

} // namespace
} // namespace hh
