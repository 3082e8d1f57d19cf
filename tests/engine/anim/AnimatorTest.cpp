/*
 * Drives an Animator through small controllers written as JSON and checks the state, clip times,
 * events and blend weights it reports. A test sets parameters or calls Play, then Update, which
 * tests transitions, advances time and calls the event listener; results are read afterwards. One
 * Update may cross several moments, such as an exit time, a loop end or an event, and the outcome
 * must not depend on how time was cut into steps. Expected values are therefore worked out from
 * elapsed seconds.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorControllerJson.h"

namespace hh {
namespace {

// Turns JSON text into a controller that several animators can share, since it is const. Bad text
// is recorded as a failure with the parser's message, and the caller gets null.
std::shared_ptr<const AnimatorController> Controller(const char* text) {
    Result<AnimatorController> controller = ParseAnimatorController(nlohmann::json::parse(text), "test");
    if (!controller) {
        ADD_FAILURE() << controller.ErrorMessage();
        return nullptr;
    }
    return std::make_shared<AnimatorController>(std::move(*controller));
}

// The character's machine: run, drag while running with a load, work out from anywhere.
const char* const kCharacter = R"({
  "parameters": [{"name": "isRunning", "type": "bool"}, {"name": "isDragging", "type": "bool"},
                 {"name": "isTrainning", "type": "bool"}],
  "states": [{"name": "Idle", "clip": "idle", "length": 3},
             {"name": "Run", "clip": "run", "length": 0.6},
             {"name": "Drag", "clip": "drag", "length": 1.4},
             {"name": "Workout", "clip": "lift", "length": 1}],
  "transitions": [
    {"anyState": true, "to": "Workout", "conditions": [{"parameter": "isTrainning"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning"}, {"parameter": "isDragging", "mode": "isFalse"}]},
    {"from": "Idle", "to": "Drag", "conditions": [{"parameter": "isRunning"}, {"parameter": "isDragging"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "isFalse"}]},
    {"from": "Run", "to": "Drag", "conditions": [{"parameter": "isDragging"}]},
    {"from": "Drag", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "isFalse"}]},
    {"from": "Drag", "to": "Run", "conditions": [{"parameter": "isDragging", "mode": "isFalse"}]},
    {"from": "Workout", "to": "Idle", "conditions": [{"parameter": "isTrainning", "mode": "isFalse"}]}
  ]})";

// A starting state, the three flags to set and the state expected after one update.
struct BoolCase {
    const char* start;
    bool running, dragging, training;
    const char* expected;
};

TEST(Animator, BoolParametersPickTheState) {
    // Dragging alone doesn't leave Idle, because both of its own transitions need isRunning.
    // Training leads to Workout from Run and from Drag, through the one transition that has no
    // source state.
    const BoolCase cases[] = {
        {"Idle", false, false, false, "Idle"},    {"Idle", true, false, false, "Run"},
        {"Idle", true, true, false, "Drag"},      {"Idle", false, true, false, "Idle"},
        {"Run", false, false, false, "Idle"},     {"Run", true, true, false, "Drag"},
        {"Drag", true, false, false, "Run"},      {"Drag", false, true, false, "Idle"},
        {"Run", true, false, true, "Workout"},    {"Drag", true, true, true, "Workout"},
        {"Workout", false, false, false, "Idle"}, {"Workout", true, false, true, "Workout"},
    };
    const auto controller = Controller(kCharacter);
    for (const BoolCase& c : cases) {
        // A new animator for each row keeps flags and state from leaking into the next; the
        // controller itself is shared.
        Animator animator(controller);
        animator.Play(c.start);
        animator.SetBool("isRunning", c.running);
        animator.SetBool("isDragging", c.dragging);
        animator.SetBool("isTrainning", c.training);
        // No transition in this machine has an exit time, so a single short step is enough for the
        // flags to take effect.
        animator.Update(0.02f);
        EXPECT_EQ(animator.CurrentStateName(), c.expected)
            << "from " << c.start << " running " << c.running << " dragging " << c.dragging << " training "
            << c.training;
    }
}

TEST(Animator, StartsInTheDefaultStateWithDefaultParameters) {
    const auto controller = Controller(R"({
      "parameters": [{"name": "on", "type": "bool", "default": true}, {"name": "n", "type": "int", "default": 3}],
      "defaultState": "B",
      "states": [{"name": "A", "clip": "a", "length": 1}, {"name": "B", "clip": "b", "length": 1}]})");
    Animator animator(controller);
    EXPECT_EQ(animator.CurrentStateName(), "B");
    EXPECT_TRUE(animator.GetBool("on"));
    EXPECT_EQ(animator.GetInteger("n"), 3);
}

TEST(Animator, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    Animator animator(Controller(kCharacter));
    animator.SetBool("isTrainning", true);
    for (int frame = 0; frame < 30; ++frame)
        animator.Update(0.05f);
    EXPECT_EQ(animator.CurrentStateName(), "Workout");
    // 30 steps of 0.05 s make 1.5 loops of the 1 s clip. The condition stays true throughout, so
    // re-entering Workout on each update would keep the time near zero.
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-4f);
}

// Hit is a 0.5 s one-shot that returns to Idle at its end. Many can be reached from anywhere, but
// needs a count above 2, so the trigger tests, which leave count alone, never get there.
const char* const kTriggered = R"({
  "parameters": [{"name": "hit", "type": "trigger"}, {"name": "count", "type": "int"}],
  "states": [{"name": "Idle", "clip": "idle", "length": 1},
             {"name": "Hit", "clip": "cheer", "length": 0.5, "loop": false},
             {"name": "Many", "clip": "cheer", "length": 1}],
  "transitions": [
    {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "hit"}]},
    {"from": "Hit", "to": "Idle", "exitTime": 1},
    {"anyState": true, "to": "Many", "conditions": [{"parameter": "count", "mode": "greater", "threshold": 2}]}
  ]})";

// The trigger fires at the start of the first step, which leaves Hit at 0.1 s. The next 0.5 s
// carries it past its end at 0.5 s and 0.1 s into Idle. Ten more updates then give a trigger that
// was not cleared the chance to fire again.
TEST(Animator, TriggerIsConsumedByTheTransitionItFires) {
    Animator animator(Controller(kTriggered));
    animator.SetTrigger("hit");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    animator.Update(0.5f); // the one-shot ends and goes back
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    for (int frame = 0; frame < 10; ++frame)
        animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "a consumed trigger fired again";
}

TEST(Animator, TriggerWaitsUntilATransitionCanUseIt) {
    Animator animator(Controller(kTriggered));
    animator.SetTrigger("hit");
    animator.Update(0.1f);
    animator.SetTrigger("hit"); // Hit has no transition on it: it must survive until Idle
    // Hit is now 0.4 s in, short of its 0.5 s end, so the second trigger is still waiting.
    animator.Update(0.3f);
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
    animator.Update(0.3f); // back to Idle at 0.5 s, where the pending trigger fires at once
    // This is a second pass through Hit: the step ended the first one, went through Idle and used
    // the waiting trigger, all within 0.3 s.
    EXPECT_EQ(animator.CurrentStateName(), "Hit");
}

TEST(Animator, ResetTriggerClearsIt) {
    Animator animator(Controller(kTriggered));
    animator.SetTrigger("hit");
    animator.ResetTrigger("hit");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(Animator, IntConditionsCompareWithTheThreshold) {
    Animator animator(Controller(kTriggered));
    // The threshold is 2 and "greater" is strict, so 2 stays in Idle and 3 moves on.
    animator.SetInteger("count", 2);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetInteger("count", 3);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Many");
}

// A (1 s loop) leaves for B (2 s) at its normalised time 0.75.
const char* const kExit = R"({
  "parameters": [{"name": "go", "type": "bool", "default": true}],
  "states": [{"name": "A", "clip": "a", "length": 1}, {"name": "B", "clip": "b", "length": 2},
             {"name": "Once", "clip": "c", "length": 1, "loop": false}],
  "transitions": [{"from": "A", "to": "B", "exitTime": 0.75, "conditions": [{"parameter": "go"}]},
                  {"from": "Once", "to": "B", "exitTime": 0.5, "conditions": [{"parameter": "go"}]}]})";

TEST(Animator, ExitTimeTransitionCarriesTheRestOfTheStepIntoTheNextState) {
    // The steps land on 0.75 exactly (0.25), pass it narrowly or jump far over it (1.3).
    for (float dt : {0.1f, 0.25f, 0.3f, 0.6f, 1.3f}) {
        Animator animator(Controller(kExit));
        float elapsed = 0.0f;
        // Stopping by 1.9 s leaves B at most 1.15 s into its 2 s, so it has not looped yet.
        while (elapsed + dt <= 1.9f) {
            animator.Update(dt);
            elapsed += dt;
        }
        ASSERT_EQ(animator.CurrentStateName(), "B") << "dt " << dt;
        // B must be as old as the time since 0.75 s, not since the end of the step that crossed
        // it. With dt 1.3 there is one update, so B is 0.55 s in, or 0.275 of its length.
        EXPECT_NEAR(animator.NormalizedTime(), (elapsed - 0.75f) / 2.0f, 1e-5f) << "dt " << dt;
    }
}

TEST(Animator, ExitTimeOnALoopWaitsForTheNextLoopWhenConditionsFailAtIt) {
    Animator animator(Controller(kExit));
    animator.SetBool("go", false);
    animator.Update(0.8f);
    animator.SetBool("go", true); // just after 0.75: the gate opens again at 1.75
    // This reaches 1.7 s, still short of 1.75. The next step ends at 1.8, so B starts with the
    // remaining 0.05 s.
    animator.Update(0.9f);
    EXPECT_EQ(animator.CurrentStateName(), "A");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "B");
    EXPECT_NEAR(animator.NormalizedTime(), 0.05f / 2.0f, 1e-5f);
}

// Unlike a loop, a one-shot has no later pass to wait for. The exit time of 0.5 therefore counts
// as reached from then on, even when the clip has already ended, and only the condition is left to
// decide.
TEST(Animator, ExitTimeOnAOneShotStaysOpenOncePassed) {
    Animator animator(Controller(kExit));
    animator.Play("Once");
    animator.SetBool("go", false);
    animator.Update(2.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Once");
    animator.SetBool("go", true);
    // A step of zero length still tests transitions, so the change shows without any time passing.
    animator.Update(0.0f);
    EXPECT_EQ(animator.CurrentStateName(), "B");
}

struct RecordedEvent {
    int frame;
    std::string name;
};

struct EventDtCase {
    float dt;
};

TEST(Animator, EventFiresOncePerLoopOnTheFrameThatCrossesIt) {
    const auto controller = Controller(R"({
      "states": [{"name": "Loop", "clip": "idle", "length": 1, "events": [{"time": 0.5, "name": "Half"}]}]})");
    // The list covers steps that divide the loop evenly, steps that don't, and steps longer than a
    // loop, where one update has to fire several events.
    for (float dt : {1.0f / 60.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.7f, 1.0f, 1.5f, 2.5f}) {
        Animator animator(controller);
        std::vector<int> frames;
        // Declared outside the loop because the listener captures it by reference and records the
        // frame that is being updated.
        int frame = 0;
        animator.SetEventListener([&](std::string_view name) {
            EXPECT_EQ(name, "Half");
            frames.push_back(frame);
        });
        const int frameCount = int(std::ceil(6.0 / double(dt)));
        for (frame = 1; frame <= frameCount; ++frame)
            animator.Update(dt);

        // Event k sits at k + 0.5 s: it belongs to the first frame whose end reaches it.
        std::vector<int> expected;
        // With dt 0.3, events at 0.5, 1.5 and 2.5 s belong to frames 2, 5 and 9. With dt 2.5, the
        // same three all fall in frame 1, so a frame number may repeat.
        for (int k = 0; k + 0.5 <= frameCount * double(dt); ++k)
            expected.push_back(int(std::ceil((k + 0.5) / double(dt))));
        EXPECT_EQ(frames, expected) << "dt " << dt;
    }
}

TEST(Animator, EventAtTheStartFiresOnEntryAndOnEveryWrap) {
    Animator animator(Controller(R"({
      "states": [{"name": "Loop", "clip": "idle", "length": 1, "events": [{"time": 0, "name": "Start"}]}]})"));
    int count = 0;
    animator.SetEventListener([&](std::string_view) { ++count; });
    animator.Update(0.5f);
    EXPECT_EQ(count, 1);
    // This step ends exactly at 1.0, which already counts as the start of the next loop, so the
    // event fires here and not in the step after.
    animator.Update(0.5f);
    EXPECT_EQ(count, 2);
    animator.Update(0.25f);
    EXPECT_EQ(count, 2);
}

TEST(Animator, EventsOfOneShotFireOnceAndInTimeOrder) {
    // The events are declared in reverse order, and one update crosses both, so the order of the
    // calls must come from their times. The second update finds the clip finished and must add
    // nothing.
    Animator animator(Controller(R"({
      "states": [{"name": "Once", "clip": "lift", "length": 1, "loop": false,
                  "events": [{"time": 1, "name": "End"}, {"time": 0.2, "name": "Begin"}]}]})"));
    std::vector<std::string> names;
    animator.SetEventListener([&](std::string_view name) { names.emplace_back(name); });
    animator.Update(3.0f);
    animator.Update(3.0f);
    EXPECT_EQ(names, (std::vector<std::string>{"Begin", "End"}));
}

// The workout pattern: play the repetition, hold the pose when its event arrives, replay on demand.
TEST(Animator, ListenerMayHoldThePoseAndReplayFromTheEvent) {
    Animator animator(Controller(R"({
      "states": [{"name": "Idle", "clip": "idle", "length": 3},
                 {"name": "Workout", "clip": "lift", "length": 1, "events": [{"time": 0.9, "name": "Rep"}]}]})"));
    int reps = 0;
    // The listener runs inside Update and changes the animator that is calling it. Setting the
    // speed to 0 there stops the clip from the event onwards.
    animator.SetEventListener([&](std::string_view) {
        ++reps;
        animator.SetSpeed(0.0f);
    });
    animator.Play("Workout");
    animator.SetSpeed(1.5f);
    for (int frame = 0; frame < 100; ++frame)
        animator.Update(0.02f);
    EXPECT_EQ(reps, 1);
    const float held = animator.NormalizedTime();
    // Each frame advances 0.02 * 1.5 = 0.03 of the clip. Rounding decides whether the event falls
    // on frame 30 or 31, so the pose may be held up to one step past 0.9.
    EXPECT_NEAR(held, 0.9f, 0.031f);
    animator.Update(0.5f);
    EXPECT_EQ(animator.NormalizedTime(), held);

    animator.Play("Workout");
    // The listener left the speed at 0, so it has to be set again or the replay would not move.
    animator.SetSpeed(1.5f);
    for (int frame = 0; frame < 100; ++frame)
        animator.Update(0.02f);
    EXPECT_EQ(reps, 2);
}

TEST(Animator, StateFadingOutFiresNoEvents) {
    Animator animator(Controller(R"({
      "parameters": [{"name": "stop", "type": "bool"}],
      "states": [{"name": "A", "clip": "a", "length": 1, "events": [{"time": 0.5, "name": "A"}]},
                 {"name": "B", "clip": "b", "length": 10}],
      "transitions": [{"from": "A", "to": "B", "duration": 0.4, "conditions": [{"parameter": "stop"}]}]})"));
    int count = 0;
    animator.SetEventListener([&](std::string_view) { ++count; });
    animator.Update(0.3f);
    // The fade starts at 0.3 s and lasts 0.4 s. The next step takes A to 0.6, past its event, with
    // 0.1 s of the fade still to go.
    animator.SetBool("stop", true);
    animator.Update(0.3f); // A passes 0.5 while it fades out
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(count, 0);
}

TEST(Animator, CrossFadeWeightsSumToOneAndMoveLinearly) {
    Animator animator(Controller(R"({
      "parameters": [{"name": "isRunning", "type": "bool"}],
      "states": [{"name": "Idle", "clip": "idle", "length": 3}, {"name": "Run", "clip": "run", "length": 0.6}],
      "transitions": [{"from": "Idle", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "isRunning"}]}]})"));
    animator.Update(1.0f);
    animator.SetBool("isRunning", true);
    // A 0.04 s step is a fifth of the 0.2 s fade, so the new clip's weight goes 0.2, 0.4, 0.6, 0.8
    // and the fifth step, after the loop, finishes it. The incoming clip is in slot 0 and the
    // outgoing one in slot 1.
    for (int frame = 1; frame <= 4; ++frame) {
        animator.Update(0.04f);
        const AnimatorBlend blend = animator.Blend();
        ASSERT_EQ(blend.count, 2) << "frame " << frame;
        EXPECT_EQ(blend.clips[0].clip, "run");
        EXPECT_EQ(blend.clips[1].clip, "idle");
        EXPECT_NEAR(blend.clips[0].weight, 0.2f * float(frame), 1e-5f) << "frame " << frame;
        EXPECT_NEAR(blend.clips[0].weight + blend.clips[1].weight, 1.0f, 1e-6f) << "frame " << frame;
        EXPECT_NEAR(blend.clips[1].time, 1.0f + 0.04f * float(frame), 1e-5f) << "the fading clip keeps playing";
    }
    animator.Update(0.04f);
    const AnimatorBlend done = animator.Blend();
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(done.clips[0].weight, 1.0f);
    // Run has been playing since the fade began, so it is 0.2 s in when it stands alone.
    EXPECT_NEAR(done.clips[0].time, 0.2f, 1e-5f);
    EXPECT_FALSE(animator.IsInTransition());
}

TEST(Animator, ClipTimeWrapsForLoopsAndHoldsForOneShots) {
    Animator animator(Controller(R"({
      "states": [{"name": "Loop", "clip": "walk", "length": 2}, {"name": "Once", "clip": "cheer", "length": 2, "loop": false}]})"));
    animator.Update(5.0f);
    // 5 s in a 2 s loop is two and a half rounds: clip time wraps to 1 s, while NormalizedTime
    // keeps the whole rounds and reads 2.5. The one-shot below stops at its full 2 s.
    EXPECT_NEAR(animator.Blend().clips[0].time, 1.0f, 1e-5f);
    EXPECT_NEAR(animator.NormalizedTime(), 2.5f, 1e-5f);
    animator.Play("Once");
    animator.Update(5.0f);
    EXPECT_NEAR(animator.Blend().clips[0].time, 2.0f, 1e-5f);
    EXPECT_NEAR(animator.Blend().clips[0].normalizedTime, 1.0f, 1e-5f);
}

TEST(Animator, SpeedParameterScalesTheState) {
    Animator animator(Controller(R"({
      "parameters": [{"name": "pace", "type": "float", "default": 1}],
      "states": [{"name": "Run", "clip": "run", "length": 1, "speed": 2, "speedParameter": "pace"}]})"));
    animator.SetFloat("pace", 0.5f);
    animator.Update(0.25f);
    // The state's speed of 2 times the parameter's 0.5 gives normal pace, hence 0.25. The
    // animator's own speed multiplies on top: doubled, the same step adds 0.5.
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-6f);
    animator.SetSpeed(2.0f);
    animator.Update(0.25f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.75f, 1e-6f);
}

// An undeclared parameter, a setter of the wrong type and an unknown state are each ignored.
// Neither the bool nor the current state may change as a result.
TEST(Animator, UnknownNamesChangeNothing) {
    Animator animator(Controller(kCharacter));
    animator.SetBool("isFlying", true);
    animator.SetFloat("isRunning", 1.0f); // wrong type
    animator.Play("Swim");
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("isRunning"));
}

} // namespace
} // namespace hh
