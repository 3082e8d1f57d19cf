/*
 * Feeds time by hand to a TweenManager and checks the values its tweens write, the callbacks they
 * fire and the state their handles report. A tween is made with To or From, shaped by chained
 * setters, then stepped by manager.Update or the Advance helper until it completes, is killed or,
 * with endless loops, just keeps going. Callbacks capture the test's locals by reference, so
 * handles and counters sit in the same scope as the manager. Many tests run a linear one-second
 * tween from 0 to 10, where the expected value is simply ten times the seconds played.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TweenSteps.h"

namespace hh {
namespace {

using test::Advance;
using test::Linear;
constexpr float kFrame = test::kTweenFrame;

// Each case plays a one-second tween from 0 to 10, so played is also the progress, and expected is
// ten times the ease at that progress.
struct EaseTimeCase {
    Ease ease;
    float played;
    float expected;
};

TEST(Tween, ValueFollowsItsEaseOverTime) {
    // InOutCubic at a quarter gives 4 * 0.25^3 = 0.0625, hence 0.625. OutBack is already beyond 10
    // at half time because that ease overshoots before it settles, so values must not be clamped
    // to the end value.
    const EaseTimeCase cases[] = {
        {Ease::Linear, 0.25f, 2.5f},     {Ease::Linear, 0.75f, 7.5f},    {Ease::InQuad, 0.5f, 2.5f},
        {Ease::OutQuad, 0.5f, 7.5f},     {Ease::InOutCubic, 0.25f, 0.625f}, {Ease::OutBounce, 0.5f, 7.65625f},
        {Ease::OutBack, 0.5f, 10.876975f}, {Ease::InBack, 1.0f, 10.0f},
    };
    for (const auto& c : cases) {
        TweenManager manager;
        float x = 0.0f;
        manager.To(&x, 10.0f, 1.0f).SetEase(c.ease);
        Advance(manager, c.played);
        EXPECT_NEAR(x, c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " after " << c.played << " s";
    }
}

// Half time tells the eases apart: OutQuad gives 1 - 0.5^2 = 0.75, hence 7.5, where Linear would
// give 5.
TEST(Tween, DefaultEaseIsOutQuad) {
    TweenManager manager;
    float x = 0.0f;
    manager.To(&x, 10.0f, 1.0f);
    Advance(manager, 0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST(Tween, EndsExactlyOnItsEndValueAndFreesItself) {
    TweenManager manager;
    float x = 0.1f;
    int completes = 0;
    Tween tween = manager.To(&x, 0.3f, 1.0f).OnComplete([&] { ++completes; });
    Advance(manager, 1.0f);
    // The comparison is exact on purpose. Computing 0.1 + (0.3 - 0.1) in floats may miss 0.3 by a
    // rounding step, so the last step has to write the end value itself.
    EXPECT_EQ(x, 0.3f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// The start value is read when the delay runs out, not when the tween is made, so a value changed
// during the wait is where the motion begins.
TEST(Tween, ReadsItsStartValueWhenTheDelayEnds) {
    TweenManager manager;
    float x = 0.0f;
    int starts = 0;
    Linear(manager, &x, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(starts, 0);
    x = 4.0f;  // changed by someone else while the tween waits
    // This update uses up the delay with nothing left over: the tween starts and reads 4, but has
    // not moved yet.
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 4.0f);
    // Half of the way from 4 to 10 is 4 + 6 * 0.5 = 7. A start value read at creation would give 5
    // instead.
    manager.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 7.0f);
    manager.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(starts, 1);
}

// One update of 0.75 s covers the 0.5 s delay and hands the remaining 0.25 s to the motion, so a
// coarse frame does not make the tween late.
TEST(Tween, TimeLeftOverFromTheDelayIsPlayed) {
    TweenManager manager;
    float x = 0.0f;
    Linear(manager, &x, 10.0f, 1.0f).SetDelay(0.5f);
    manager.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

// loops counts plays of the one-second tween, with -1 for endless. stepCompletes counts the loop
// ends passed, including the final one, so three finished loops report 3.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float played;
    float value;
    int stepCompletes;
    bool complete;
};

TEST(Tween, LoopsRestartYoyoAndIncrement) {
    // In the yoyo case at 1.25 s the second loop is a quarter of the way back from 10, which gives
    // 7.5. In the incremental case at 2.5 s the third loop begins at 20 and is half done, which
    // gives 25.
    const LoopCase cases[] = {
        {"restart, second loop", 3, LoopType::Restart, 1.5f, 5.0f, 1, false},
        {"restart, all loops", 3, LoopType::Restart, 3.0f, 10.0f, 3, true},
        {"yoyo, on the way back", 2, LoopType::Yoyo, 1.25f, 7.5f, 1, false},
        {"yoyo, ends at the start", 2, LoopType::Yoyo, 2.0f, 0.0f, 2, true},
        {"yoyo, third loop forward again", 3, LoopType::Yoyo, 2.5f, 5.0f, 2, false},
        {"incremental, third loop", 3, LoopType::Incremental, 2.5f, 25.0f, 2, false},
        {"incremental, all loops", 3, LoopType::Incremental, 3.0f, 30.0f, 3, true},
        {"endless restart", -1, LoopType::Restart, 10.25f, 2.5f, 10, false},
        {"endless yoyo", -1, LoopType::Yoyo, 3.5f, 5.0f, 3, false},
    };
    for (const auto& c : cases) {
        TweenManager manager;
        float x = 0.0f;
        int steps = 0;
        int completes = 0;
        Linear(manager, &x, 10.0f, 1.0f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Advance(manager, c.played);
        EXPECT_FLOAT_EQ(x, c.value) << c.name;
        EXPECT_EQ(steps, c.stepCompletes) << c.name;
        EXPECT_EQ(completes, c.complete ? 1 : 0) << c.name;
    }
}

TEST(Tween, OneLongFrameCrossesSeveralLoops) {
    TweenManager manager;
    float x = 0.0f;
    int steps = 0;
    Tween tween = Linear(manager, &x, 10.0f, 1.0f).SetLoops(3).OnStepComplete([&] { ++steps; });
    // A single update passes the loop ends at 1 s and 2 s. Both must be reported, not merged into
    // one, and the remaining 0.5 s is played in the third loop.
    manager.Update(2.5f, 2.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(tween.CompletedLoops(), 2);
}

// The delay counts neither as elapsed time nor as duration: 2.0 s minus the 0.5 s delay is 1.5 s
// over the loops, or 0.5 s into the current one. The argument false asks for a single loop, and
// endless loops make the full duration infinite.
TEST(Tween, ReportsElapsedAndDurationWithAndWithoutLoops) {
    TweenManager manager;
    float x = 0.0f;
    Tween tween = Linear(manager, &x, 1.0f, 1.0f).SetLoops(3).SetDelay(0.5f);
    Advance(manager, 2.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 3.0f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 1.0f);
    EXPECT_EQ(manager.To(&x, 1.0f, 1.0f).SetLoops(-1).Duration(), std::numeric_limits<float>::infinity());
}

TEST(Tween, CallbacksFireInOrder) {
    TweenManager manager;
    float x = 0.0f;
    std::vector<std::string> events;
    manager.To(&x, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnStepComplete([&] { events.push_back("step"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    // Each of the first two updates plays exactly one loop, so the second one also completes and
    // kills the tween. The third must add no event.
    manager.Update(0.5f, 0.5f);
    manager.Update(0.5f, 0.5f);
    manager.Update(0.5f, 0.5f);
    // The update callback comes before the step callback of the same frame, so a handler for a
    // loop's end runs after the value has been reported. Start fires once, not once per loop.
    const std::vector<std::string> expected = {"start", "update", "step", "update", "step", "complete", "kill"};
    EXPECT_EQ(events, expected);
}

// With auto-kill off the completed tween keeps a valid handle, so the second Complete and the
// later updates reach a tween that is already done and must not fire OnComplete again.
TEST(Tween, CompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    TweenManager manager;
    float x = 0.0f;
    int completes = 0;
    Tween tween = Linear(manager, &x, 10.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
    manager.Update(0.25f, 0.25f);
    tween.Complete();
    tween.Complete();
    Advance(manager, 1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
}

// Completing a tween that is still waiting must not skip its start: OnStart fires before the end
// value is written and reported, so code that pairs the two callbacks stays balanced. Auto-kill
// then frees it without another update.
TEST(Tween, CompleteDuringTheDelayStartsAndEnds) {
    TweenManager manager;
    float x = 3.0f;
    int starts = 0;
    int completes = 0;
    Tween tween = manager.To(&x, 10.0f, 1.0f)
                      .SetDelay(1.0f)
                      .OnStart([&] { ++starts; })
                      .OnComplete([&] { ++completes; });
    tween.Complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

// Endless loops have no end to jump to, so Complete leaves both the value and the playing state as
// they were.
TEST(Tween, CompleteLeavesEndlessLoopsRunning) {
    TweenManager manager;
    float x = 0.0f;
    Tween tween = Linear(manager, &x, 10.0f, 1.0f).SetLoops(-1);
    Advance(manager, 0.5f);
    tween.Complete();
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_TRUE(tween.IsPlaying());
}

// Kill(false) leaves the value where the last step put it and reports no completion; Kill(true)
// first jumps to the end and fires OnComplete.
struct KillCase {
    bool complete;
    float value;
    int completes;
};

TEST(Tween, KillStopsWhereItStandsOrAtTheEnd) {
    const KillCase cases[] = {{false, 2.5f, 0}, {true, 10.0f, 1}};
    for (const auto& c : cases) {
        TweenManager manager;
        float x = 0.0f;
        int completes = 0;
        int kills = 0;
        Tween tween =
            Linear(manager, &x, 10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        manager.Update(0.25f, 0.25f);
        tween.Kill(c.complete);
        // The handle is dead from here on. The second Kill must not fire OnKill again, and Restart
        // must not bring the tween back.
        tween.Kill(c.complete);
        tween.Restart();
        Advance(manager, 1.0f);
        EXPECT_FLOAT_EQ(x, c.value) << "complete " << c.complete;
        EXPECT_EQ(completes, c.completes) << "complete " << c.complete;
        EXPECT_EQ(kills, 1) << "complete " << c.complete;
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(manager.ActiveCount(), 0);
    }
}

// A handle bound to no tween accepts calls and chained setters as no-ops and answers queries with
// false or zero, so callers need no check before using one.
TEST(Tween, DefaultHandleDoesNothing) {
    const Tween tween;
    tween.SetDelay(1.0f).SetLoops(3).Play();
    tween.Complete();
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.Duration(), 0.0f);
}

// Update takes the scaled step first and the unscaled step second. SetUpdate(true) puts a tween on
// the second clock, which keeps it moving while the first stands still.
TEST(Tween, TimeScaleZeroHoldsScaledTweensOnly) {
    TweenManager manager;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    int scaledUpdates = 0;
    Linear(manager, &scaled, 10.0f, 1.0f).OnUpdate([&] { ++scaledUpdates; });
    Linear(manager, &unscaled, 10.0f, 1.0f).SetUpdate(true);
    manager.Update(0.0f, 0.5f);
    // The count is taken after the first update because starting a tween may itself report an
    // update; the check below covers just the frame that follows.
    const int updatesAfterStart = scaledUpdates;
    manager.Update(0.0f, 0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(scaledUpdates, updatesAfterStart);  // standing time is not a step
    EXPECT_FLOAT_EQ(unscaled, 7.5f);
    // The unscaled tween has now been given 0.5 + 0.25 + 0.5 = 1.25 s, more than its duration, and
    // stops exactly on its end value.
    manager.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 5.0f);
    EXPECT_EQ(unscaled, 10.0f);
}

TEST(Tween, PausedTweenWaitsForPlay) {
    TweenManager manager;
    float x = 0.0f;
    Tween tween = Linear(manager, &x, 10.0f, 1.0f);
    manager.Update(0.25f, 0.25f);
    tween.Pause();
    // Time that passes during the pause is dropped, not saved up: after Play, one more quarter
    // second leads to 5, not to the end.
    Advance(manager, 0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    manager.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST(Tween, WithoutAutoKillACompletedTweenCanRestart) {
    TweenManager manager;
    float x = 0.0f;
    int completes = 0;
    Tween tween = Linear(manager, &x, 10.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Advance(manager, 1.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    // A value far from both ends shows that Restart writes the stored start value at once and does
    // not read the variable again.
    x = 100.0f;
    tween.Restart();
    EXPECT_EQ(x, 0.0f);  // back to the start value read the first time
    Advance(manager, 0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Advance(manager, 0.5f);
    EXPECT_EQ(completes, 2);
}

TEST(Tween, GotoJumpsAndPausesUnlessAskedToPlay) {
    TweenManager manager;
    float x = 0.0f;
    int completes = 0;
    Tween tween = Linear(manager, &x, 10.0f, 1.0f).OnComplete([&] { ++completes; });
    // Goto works before the first update too: it starts the tween and writes the value straight
    // away, then leaves it paused, so the second of time that follows changes nothing.
    tween.Goto(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Advance(manager, 1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // Jumping back to 0.25 and playing on for 0.25 s reaches 0.5, hence 5 again.
    tween.Goto(0.25f, true);
    manager.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // Reaching the end by a jump counts as completing, so OnComplete fires and auto-kill frees the
    // tween even though Goto would otherwise pause it.
    tween.Goto(1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, ShapeFreezesOnceTheTweenHasRun) {
    TweenManager manager;
    float x = 0.0f;
    Tween tween = Linear(manager, &x, 10.0f, 1.0f);
    manager.Update(0.25f, 0.25f);
    // These setters come after the first step and are ignored. Had they applied, the tween would
    // still be alive after its first second.
    tween.SetLoops(3).SetDelay(5.0f).SetAutoKill(false);
    Advance(manager, 0.75f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

// Endless loops of zero length could never finish within an update, so a zero duration completes
// once whatever the loop count, even when the update brings no time.
TEST(Tween, ZeroDurationLandsOnTheEndAtFirstUpdate) {
    TweenManager manager;
    float x = 0.0f;
    int completes = 0;
    manager.To(&x, 1.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });
    manager.Update(0.0f, 0.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST(Tween, FromShowsItsStartAtOnceAndEndsOnTheCurrentValue) {
    TweenManager manager;
    float x = 10.0f;
    // From takes the value to start at and uses the current one, 10, as the end. The setter runs
    // during the call, so the old value is not shown for a frame.
    manager.From([&] { return x; }, [&](float v) { x = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(x, 0.0f);
    Advance(manager, 0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Advance(manager, 0.5f);
    EXPECT_EQ(x, 10.0f);
}

// Components are interpolated separately, so those with equal start and end stay put: half way
// from (0, 1, 2) to (4, 1, -2) is (2, 1, 0).
TEST(Tween, DrivesVectorsAndColoursThroughGetterAndSetter) {
    TweenManager manager;
    glm::vec3 position(0.0f, 1.0f, 2.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    manager.To([&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(4.0f, 1.0f, -2.0f), 1.0f)
        .SetEase(Ease::Linear);
    manager.To(&colour, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f), 1.0f).SetEase(Ease::Linear);
    Advance(manager, 0.5f);
    EXPECT_EQ(position, glm::vec3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.5f, 1.0f, 0.5f));
}

// Two rolls writing one label: the newer one writes last in every frame, and ends last.
TEST(Tween, StepsInTheOrderTheTweensWereMade) {
    TweenManager manager;
    float label = 0.0f;
    float older = 0.0f;
    float newer = 0.0f;
    // Each setter keeps its own value and also writes the shared label, so the label tells which
    // tween stepped last.
    manager.To([&] { return older; }, [&](float v) { label = older = v; }, 10.0f, 1.0f);
    Advance(manager, 0.5f);
    manager.To([&] { return newer; }, [&](float v) { label = newer = v; }, 20.0f, 1.0f);
    Advance(manager, 0.25f);
    EXPECT_EQ(label, newer);
    // The older tween ends at 1.0 s and the newer at 1.5 s; this runs to 1.75 s, past both.
    Advance(manager, 1.0f);
    EXPECT_EQ(label, 20.0f);
}

TEST(Tween, KillsItselfFromItsOwnCallback) {
    TweenManager manager;
    float x = 0.0f;
    int completes = 0;
    int kills = 0;
    // The handle is declared first so that the callback can capture it by reference; it is
    // assigned before any update can run the callback.
    Tween tween;
    tween = Linear(manager, &x, 10.0f, 1.0f)
                .OnUpdate([&] {
                    // Killing at the halfway point must keep the value just written, skip
                    // OnComplete and fire OnKill once, although the manager is still stepping this
                    // tween.
                    if (x >= 5.0f)
                        tween.Kill();
                })
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
    Advance(manager, 1.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// Replacing the running handler frees its captures; the asan preset turns a missing copy into a failure.
TEST(Tween, HandlerMayReplaceItselfWhileRunning) {
    TweenManager manager;
    float x = 0.0f;
    std::vector<std::string> seen;
    Tween tween;
    const std::string tag = "first handler";
    tween = manager.To(&x, 1.0f, 1.0f).OnUpdate([&seen, &tween, tag] {
        tween.OnUpdate([&seen] { seen.push_back("second handler"); });
        // This capture is read after the handler holding it was replaced, so the running handler
        // has to outlive the replacement. The new handler first runs on the next update.
        seen.push_back(tag);
    });
    manager.Update(0.25f, 0.25f);
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first handler", "second handler"}));
}

TEST(Tween, KillsOtherTweensFromACallbackMidUpdate) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Tween later;
    Tween earlier = Linear(manager, &a, 10.0f, 1.0f);
    Linear(manager, &b, 10.0f, 1.0f).OnUpdate([&] {
        earlier.Kill();
        later.Kill();
    });
    later = Linear(manager, &c, 10.0f, 1.0f);
    // Steps run in order of creation: a, then b, whose callback kills both neighbours, and c is
    // never reached. The callback repeats its kills on later updates, where they do nothing.
    manager.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);  // stepped before the callback ran
    EXPECT_EQ(c, 0.0f);        // killed before its turn came
    EXPECT_EQ(manager.ActiveCount(), 1);
    Advance(manager, 0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 5.0f);
}

// A tween added while the manager is stepping is counted as active at once but gets no time from
// the current update, so it plays its full length from the next one.
TEST(Tween, TweenMadeInACallbackStartsOnTheNextUpdate) {
    TweenManager manager;
    float x = 0.0f;
    float y = 0.0f;
    Linear(manager, &x, 1.0f, 0.25f).OnComplete([&] { Linear(manager, &y, 10.0f, 1.0f); });
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(manager.ActiveCount(), 1);
    manager.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(y, 2.5f);
}

TEST(Tween, KillTweensOfKillsOnlyThatTarget) {
    TweenManager manager;
    // The boxes stand in for objects; just their addresses matter, as keys that group tweens.
    int boxA = 0;
    int boxB = 0;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b = 0.0f;
    Linear(manager, &a1, 10.0f, 1.0f).SetTarget(&boxA);
    Linear(manager, &a2, 10.0f, 1.0f).SetTarget(&boxA);
    Linear(manager, &b, 10.0f, 1.0f).SetTarget(&boxB);
    manager.Update(0.25f, 0.25f);
    // The return value is the number of tweens killed. Passing true completes them first, so both
    // land on 10 while the other target's tween plays on.
    EXPECT_EQ(manager.KillTweensOf(&boxA, true), 2);
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(a1, 10.0f);
    EXPECT_EQ(a2, 10.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    EXPECT_EQ(manager.KillTweensOf(&boxA), 0);
    manager.KillAll();
    EXPECT_EQ(manager.ActiveCount(), 0);
}

} // namespace
} // namespace hh
