#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/HumanoidControllerLibrary.h"
#include "engine/render/HumanoidModel.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Play(World& world, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
        world.Tick(kFrame);
}

TEST(HumanoidModel, WorkoutRepetitionsReachTheEventListenerInGameTime) {
    World world;
    auto& model = world.CreateObject("Human").AddComponent<HumanoidModel>();
    std::vector<std::string> events;
    model.SetEventListener([&](std::string_view event) { events.emplace_back(event); });
    model.GetAnimator().SetBool("isTrainning", true);
    Play(world, 3.05f); // one repetition a second, each complete at 0.9
    EXPECT_EQ(events, (std::vector<std::string>{"BackSquatComplete", "BackSquatComplete", "BackSquatComplete"}));

    world.GetClock().SetTimeScale(0.0f);
    Play(world, 2.0f);
    EXPECT_EQ(events.size(), 3u) << "a paused game holds the animation";
}

struct FlagsCase {
    const char* what;
    bool running, dragging, training, cheer;
    const char* state;
};

TEST(HumanoidModel, TheGamesFlagsPickTheState) {
    const FlagsCase cases[] = {
        {"standing", false, false, false, false, "Idle"},
        {"running", true, false, false, false, "Run"},
        {"running with a weight", true, true, false, false, "Drag"},
        {"standing with a weight", false, true, false, false, "Idle"},
        {"training", false, false, true, false, "Workout"},
        {"cheering", false, false, false, true, "Cheer"},
    };
    for (const FlagsCase& c : cases) {
        World world;
        auto& model = world.CreateObject("Human").AddComponent<HumanoidModel>();
        Animator& animator = model.GetAnimator();
        animator.SetBool("isRunning", c.running);
        animator.SetBool("isDragging", c.dragging);
        animator.SetBool("isTrainning", c.training);
        if (c.cheer)
            animator.SetTrigger("cheer");
        Play(world, 0.5f);
        EXPECT_EQ(animator.CurrentStateName(), c.state) << c.what;
    }
}

TEST(HumanoidModel, CheeringEndsAfterTwoHops) {
    World world;
    auto& model = world.CreateObject("Human").AddComponent<HumanoidModel>();
    model.GetAnimator().SetTrigger("cheer");
    Play(world, 1.5f);
    EXPECT_EQ(model.GetAnimator().CurrentStateName(), "Cheer");
    Play(world, 0.5f);
    EXPECT_EQ(model.GetAnimator().CurrentStateName(), "Idle");
}

TEST(HumanoidModel, TheAssetControllerIsTheBuiltInOne) {
    HumanoidControllerLibrary library(HH_TEST_ASSETS);
    auto loaded = library.Load("GameMain/Animators/Humanoid.json");
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    const AnimatorController& asset = **loaded;
    const AnimatorController& builtIn = *HumanoidControllerLibrary::Default();
    ASSERT_EQ(asset.Parameters().size(), builtIn.Parameters().size());
    for (size_t i = 0; i < asset.Parameters().size(); ++i) {
        EXPECT_EQ(asset.Parameters()[i].name, builtIn.Parameters()[i].name);
        EXPECT_EQ(asset.Parameters()[i].type, builtIn.Parameters()[i].type);
    }
    ASSERT_EQ(asset.States().size(), builtIn.States().size());
    for (size_t i = 0; i < asset.States().size(); ++i) {
        const AnimatorController::State& a = asset.States()[i];
        const AnimatorController::State& b = builtIn.States()[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.clip, b.clip) << a.name;
        EXPECT_FLOAT_EQ(a.length, b.length) << a.name;
        ASSERT_EQ(a.events.size(), b.events.size()) << a.name;
        for (size_t e = 0; e < a.events.size(); ++e) {
            EXPECT_EQ(a.events[e].name, b.events[e].name) << a.name;
            EXPECT_FLOAT_EQ(a.events[e].normalizedTime, b.events[e].normalizedTime) << a.name;
        }
    }
    ASSERT_EQ(asset.Transitions().size(), builtIn.Transitions().size());
    for (size_t i = 0; i < asset.Transitions().size(); ++i) {
        EXPECT_EQ(asset.Transitions()[i].from, builtIn.Transitions()[i].from) << "transition " << i;
        EXPECT_EQ(asset.Transitions()[i].to, builtIn.Transitions()[i].to) << "transition " << i;
        EXPECT_EQ(asset.Transitions()[i].conditions.size(), builtIn.Transitions()[i].conditions.size());
    }
    EXPECT_EQ(library.Load("GameMain/Animators/Humanoid.json")->get(), &asset) << "loaded once, then shared";
}

TEST(HumanoidModel, ShapeChangesShowAtOnce) {
    World world;
    GameObject& object = world.CreateObject("Human");
    object.GetTransform().SetLocalPosition({1, 0, 2});
    auto& model = object.AddComponent<HumanoidModel>();
    const float standing = model.HeadTopWorld().y;
    EXPECT_GT(standing, 1.5f);

    model.SetGrowth(1.5f);
    EXPECT_NEAR(model.HeadTopWorld().y, 1.5f * standing, 1e-3f) << "grows about its feet";
    const size_t parts = model.Body().parts.size();
    model.SetEquipmentVisible(true);
    EXPECT_GT(model.Body().parts.size(), parts) << "the barbell appears";

    // Played from game code without a frame in between, the new state is what the body shows.
    const glm::vec3 rightHand = glm::vec3(model.Body().rightHand[3]);
    model.GetAnimator().Play("Cheer", 0.25f);
    EXPECT_GT(glm::length(glm::vec3(model.Body().rightHand[3]) - rightHand), 0.1f);
}

} // namespace
} // namespace hh
