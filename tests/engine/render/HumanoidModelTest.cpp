/*
 * Drives humanoid models through a world's clock and checks which animation state they reach,
 * which events they report and how their body follows. AddHuman sets up a model with the
 * controller from the test assets, and Play advances the world in fixed frames, so results depend
 * on game time and not on the machine. Flags and triggers are set on the model's animator and take
 * effect during the following ticks. Two tests leave AddHuman out to look at a model with no
 * controller and at one that gets its controller through Configure.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/HumanoidControllerLibrary.h"
#include "engine/render/HumanoidModel.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Play(World& world, float seconds) {
    // Adding up kFrame rounds a little each time. The small margin keeps a sum that ends just
    // short of the target from running one frame too many: half a second is meant to be 30 ticks.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
        world.Tick(kFrame);
}

/// A model playing the shipped humanoid controller.
HumanoidModel& AddHuman(GameObject& object) {
    HumanoidControllerLibrary library(HH_TEST_ASSETS);
    auto& model = object.AddComponent<HumanoidModel>();
    auto controller = library.Load("GameMain/Animators/Humanoid.json");
    EXPECT_TRUE(controller) << controller.ErrorMessage();
    if (controller)
        model.SetController(*controller);
    return model;
}

TEST(HumanoidModel, WorkoutRepetitionsReachTheEventListenerInGameTime) {
    World world;
    HumanoidModel& model = AddHuman(world.CreateObject("Human"));
    std::vector<std::string> events;
    // The event arrives as a view, so its text is copied into a string to outlast the call.
    model.SetEventListener([&](std::string_view event) { events.emplace_back(event); });
    model.GetAnimator().SetBool("isTrainning", true);
    // The completions fall at 0.9, 1.9 and 2.9 seconds; a fourth would come at 3.9.
    Play(world, 3.05f); // one repetition a second, each complete at 0.9
    EXPECT_EQ(events, (std::vector<std::string>{"BackSquatComplete", "BackSquatComplete", "BackSquatComplete"}));

    // The ticks go on, but the world's clock passes on no time.
    world.GetClock().SetTimeScale(0.0f);
    Play(world, 2.0f);
    EXPECT_EQ(events.size(), 3u) << "a paused game holds the animation";
}

struct FlagsCase {
    const char* what;
    bool running, dragging, training, cheer;
    // The name of the state expected after half a second.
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
        // A new world and model for each row, so no flag or state is carried over from the
        // previous one.
        World world;
        HumanoidModel& model = AddHuman(world.CreateObject("Human"));
        Animator& animator = model.GetAnimator();
        animator.SetBool("isRunning", c.running);
        animator.SetBool("isDragging", c.dragging);
        animator.SetBool("isTrainning", c.training);
        if (c.cheer)
            animator.SetTrigger("cheer");
        // Long enough to settle into the new state and short enough to catch a cheer, which
        // CheeringEndsAfterTwoHops still finds running at 1.5 seconds.
        Play(world, 0.5f);
        EXPECT_EQ(animator.CurrentStateName(), c.state) << c.what;
    }
}

TEST(HumanoidModel, CheeringEndsAfterTwoHops) {
    World world;
    HumanoidModel& model = AddHuman(world.CreateObject("Human"));
    model.GetAnimator().SetTrigger("cheer");
    Play(world, 1.5f);
    EXPECT_EQ(model.GetAnimator().CurrentStateName(), "Cheer");
    // Now at 2 seconds, so the cheer has to end in the half second since the last check.
    Play(world, 0.5f);
    EXPECT_EQ(model.GetAnimator().CurrentStateName(), "Idle");
}

TEST(HumanoidModel, UntilGivenAControllerItStandsIdle) {
    World world;
    auto& model = world.CreateObject("Human").AddComponent<HumanoidModel>();
    EXPECT_EQ(model.GetAnimator().CurrentStateName(), "Idle");
    // A parameter here would mean that some loaded controller had slipped in.
    EXPECT_TRUE(model.GetAnimator().Controller().Parameters().empty());
    Play(world, 4.0f);
    EXPECT_EQ(model.GetAnimator().CurrentStateName(), "Idle");
    EXPECT_FALSE(model.Body().parts.empty());
}

TEST(HumanoidModel, AModelThatNamesNoControllerPlaysTheLibrarysDefault) {
    HumanoidControllerLibrary library(HH_TEST_ASSETS, "GameMain/Animators/Humanoid.json");
    World world;
    auto& model = world.CreateObject("Human").AddComponent<HumanoidModel>();
    // The empty object names no controller, which leaves the choice to the library's default path.
    const Status configured =
        model.Configure(nlohmann::json::object(), LoadContext("scene.json", "/objects/0"), library, {});
    ASSERT_TRUE(configured) << configured.ErrorMessage();
    // A model without a loaded controller has no parameters, so finding this one shows that the
    // default arrived.
    EXPECT_NE(model.GetAnimator().Controller().FindParameter("isTrainning"), AnimatorController::kNone);
    auto loaded = library.Load("GameMain/Animators/Humanoid.json");
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    // Compares addresses, not contents: a second copy of the same controller would fail.
    EXPECT_EQ(&model.GetAnimator().Controller(), loaded->get()) << "loaded once, then shared";
}

TEST(HumanoidModel, ShapeChangesShowAtOnce) {
    World world;
    GameObject& object = world.CreateObject("Human");
    // The feet are at height 0, so the head's world height is also the body's height.
    object.GetTransform().SetLocalPosition({1, 0, 2});
    HumanoidModel& model = AddHuman(object);
    const float standing = model.HeadTopWorld().y;
    EXPECT_GT(standing, 1.5f);

    model.SetGrowth(1.5f);
    // No tick runs between the change and the check. A head at 1.8 would have to be at 2.7.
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
