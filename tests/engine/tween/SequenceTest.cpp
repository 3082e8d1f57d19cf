/*
 * Drives sequences through a TweenManager and checks where the nested tweens stand and which
 * callbacks have run. A test builds its timeline first and only then advances the manager, because
 * a sequence takes no more items once it has been updated. Nested tweens write straight into local
 * floats, so the expected values follow from the playhead position. The cases go from placing
 * items on the timeline, through loops and callbacks, to refused items, completing, killing and
 * nesting.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "support/TweenSteps.h"

namespace hh {
namespace {

using test::Advance;
using test::Linear;
constexpr float kFrame = test::kTweenFrame;

// Join starts b together with the last appended tween, so a covers 0 to 1 s, b 0 to 0.5 s and c 1
// to 2 s. At 1.5 s in total, c is halfway. A sequence that completes is no longer active unless
// auto-kill is turned off.
TEST(Sequence, AppendPlaysInTurnAndJoinPlaysAlong) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Sequence sequence = manager.Sequence();
    sequence.Append(Linear(manager, &a, 1.0f, 1.0f));
    sequence.Join(Linear(manager, &b, 1.0f, 0.5f));
    sequence.Append(Linear(manager, &c, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    Advance(manager, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.0f);
    Advance(manager, 1.25f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Advance(manager, 0.5f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// The second tween must start from the 1.0 that the first one left behind, so halfway it shows 1 +
// (3 - 1) / 2 = 2. Had it read x when it was created, it would start from 0 and show 1.5.
TEST(Sequence, NestedTweenReadsItsStartWhenThePlayheadReachesIt) {
    TweenManager manager;
    float x = 0.0f;
    Sequence sequence = manager.Sequence();
    sequence.Append(Linear(manager, &x, 1.0f, 1.0f));
    sequence.Append(Linear(manager, &x, 3.0f, 1.0f));
    Advance(manager, 1.5f);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

struct PlacementCase {
    const char* name;
    // Places the one-second tween it is given on the empty sequence, along with the intervals or
    // delays of the case.
    std::function<void(Sequence&, Tween)> build;
    float duration;  // of the sequence, its own delay left out
    float start;     // when the tween begins moving
};

TEST(Sequence, PlacesTweensByAppendInsertIntervalsAndDelays) {
    const PlacementCase cases[] = {
        {"append", [](Sequence& s, Tween t) { s.Append(t); }, 1.0f, 0.0f},
        {"after an appended interval",
         [](Sequence& s, Tween t) {
             s.AppendInterval(0.5f);
             s.Append(t);
         },
         1.5f, 0.5f},
        {"before a prepended interval",
         [](Sequence& s, Tween t) {
             s.Append(t);
             // Prepending moves what is already placed: the tween now runs from 0.75 to 1.75 s.
             s.PrependInterval(0.75f);
         },
         1.75f, 0.75f},
        {"inserted past the end", [](Sequence& s, Tween t) { s.Insert(2.0f, t); }, 3.0f, 2.0f},
        {"joined to an interval",
         [](Sequence& s, Tween t) {
             s.AppendInterval(0.5f);
             s.AppendInterval(1.0f);
             // Join takes the start of the latest item, here the second interval at 0.5 s, neither
             // the start nor the end of the sequence. The tween then ends at 1.5 s together with
             // that interval, so the duration doesn't grow.
             s.Join(t);
         },
         1.5f, 0.5f},
        {"own delay shifts it", [](Sequence& s, Tween t) { s.Append(t.SetDelay(0.25f)); }, 1.25f, 0.25f},
        {"sequence delay",
         [](Sequence& s, Tween t) {
             // The sequence's delay postpones the tween but isn't part of Duration(), unlike a
             // nested tween's own delay, which lengthens the timeline.
             s.SetDelay(0.5f);
             s.Append(t);
         },
         1.0f, 0.5f},
    };
    for (const auto& c : cases) {
        TweenManager manager;
        float x = 0.0f;
        Sequence sequence = manager.Sequence();
        c.build(sequence, Linear(manager, &x, 1.0f, 1.0f));
        EXPECT_FLOAT_EQ(sequence.Duration(), c.duration) << c.name;
        // Stops right where the tween should begin, so x has to be untouched. A start that is too
        // early fails here, and one that is too late fails half a second on.
        Advance(manager, c.start);
        EXPECT_EQ(x, 0.0f) << c.name;
        Advance(manager, 0.5f);
        EXPECT_FLOAT_EQ(x, 0.5f) << c.name;
    }
}

// Frame times and durations that do not add up exactly in binary must still land every tween on its end
// (0.1 s × 5 loops at 60 frames a second falls short by rounding if positions are subtracted).
TEST(Sequence, EndsEveryNestedTweenExactlyWhateverTheFrameTimes) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    int completes = 0;
    int nestedCompletes = 0;
    Sequence sequence = manager.Sequence().OnComplete([&] { ++completes; });
    // Each incremental loop adds another 0.7, so five loops end at 3.5 after 0.5 s. The nested
    // OnComplete belongs to the whole tween and must run once, not once per loop.
    sequence.Append(manager.To(&a, 0.7f, 0.1f).SetLoops(5, LoopType::Incremental).OnComplete([&] {
        ++nestedCompletes;
    }));
    sequence.Join(manager.To(&b, 0.3f, 0.3f));
    // The sequence needs about 30 of these frames. The limit of 60 lets the test fail instead of
    // running forever if completion never comes.
    for (int frame = 0; frame < 60 && completes == 0; ++frame)
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(nestedCompletes, 1);
    EXPECT_FLOAT_EQ(a, 3.5f);
    EXPECT_EQ(b, 0.3f);
}

// The callbacks are added out of time order, and the one at 0 must still run on the first update.
// The second update lands exactly on 0.5, which already counts as crossing, so the third must not
// fire that callback again.
TEST(Sequence, InsertedCallbackFiresOnceWhenThePlayheadCrossesIt) {
    TweenManager manager;
    float x = 0.0f;
    int atStart = 0;
    int atHalf = 0;
    int atEnd = 0;
    Sequence sequence = manager.Sequence();
    sequence.Append(Linear(manager, &x, 1.0f, 1.0f));
    sequence.InsertCallback(0.5f, [&] { ++atHalf; });
    sequence.InsertCallback(0.0f, [&] { ++atStart; });
    sequence.AppendCallback([&] { ++atEnd; });
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(atHalf, 0);
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(atHalf, 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(atHalf, 1);
    EXPECT_EQ(atEnd, 0);
    Advance(manager, 1.0f);
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(atHalf, 1);
    EXPECT_EQ(atEnd, 1);
}

// The callbacks are inserted as 3, 1, 2 and all crossed within a single update, so only sorting by
// time gives 1, 2, 3.
TEST(Sequence, OneLongFrameFiresCrossedCallbacksInTimeOrder) {
    TweenManager manager;
    std::vector<int> order;
    Sequence sequence = manager.Sequence();
    sequence.InsertCallback(0.75f, [&] { order.push_back(3); });
    sequence.InsertCallback(0.25f, [&] { order.push_back(1); });
    sequence.InsertCallback(0.5f, [&] { order.push_back(2); });
    manager.Update(1.0f, 1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Sequence, RestartLoopsRewindEveryNestedTween) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    int starts = 0;
    int middles = 0;
    int ends = 0;
    Sequence sequence = manager.Sequence();
    sequence.Append(Linear(manager, &a, 1.0f, 1.0f));
    sequence.AppendCallback([&] { ++middles; });
    sequence.Append(Linear(manager, &b, 1.0f, 1.0f));
    sequence.AppendCallback([&] { ++ends; });
    sequence.InsertCallback(0.0f, [&] { ++starts; });
    sequence.SetLoops(2);
    // One loop lasts 2 s, so this is 0.5 s into the second. The callback at 0 has run again, while
    // those at 1 and 2 s have run only in the first loop.
    Advance(manager, 2.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // b had reached 1 in the first loop. It must be back at 0 although the playhead hasn't come to
    // its slot again yet.
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(middles, 1);
    EXPECT_EQ(ends, 1);
    Advance(manager, 1.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(middles, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, YoyoPlaysTheTimelineBackAndCrossesCallbacksBothWays) {
    TweenManager manager;
    float x = 0.0f;
    int crossings = 0;
    Sequence sequence = manager.Sequence();
    sequence.Append(Linear(manager, &x, 1.0f, 1.0f));
    sequence.InsertCallback(0.25f, [&] { ++crossings; });
    sequence.SetLoops(2, LoopType::Yoyo);
    // The playhead has gone up to 1 s and back to 0.5 s, passing the callback at 0.25 s only on
    // the way up. The remaining half second takes it past the callback a second time and back to
    // the start.
    Advance(manager, 1.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(crossings, 1);
    Advance(manager, 0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(crossings, 2);
}

TEST(Sequence, StartedSequenceRefusesTweensAndTheyRunOnTheirOwn) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = manager.Sequence();
    sequence.Append(Linear(manager, &a, 1.0f, 1.0f));
    manager.Update(0.25f, 0.25f);
    // Created after the update, so the tween itself is still fresh and the refusals below come
    // from the state of the sequence.
    Tween late = Linear(manager, &b, 1.0f, 1.0f);
    EXPECT_FALSE(sequence.Append(late));
    EXPECT_FALSE(sequence.Join(late));
    EXPECT_FALSE(sequence.Insert(0.0f, late));
    EXPECT_FALSE(sequence.AppendInterval(1.0f));
    EXPECT_FALSE(sequence.PrependInterval(1.0f));
    EXPECT_FALSE(sequence.AppendCallback([] {}));
    EXPECT_FALSE(sequence.InsertCallback(0.0f, [] {}));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    // A refused tween stays with the manager and plays from its own start: b gets the full 0.5,
    // while a goes on from 0.25 to 0.75.
    Advance(manager, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
}

// Only 0.25 s of the one-second delay has passed, so nothing on the timeline has played, yet the
// sequence is already closed to new items.
TEST(Sequence, StillWaitingOutItsDelayCountsAsStarted) {
    TweenManager manager;
    float x = 0.0f;
    Sequence sequence = manager.Sequence().SetDelay(1.0f);
    manager.Update(0.25f, 0.25f);
    EXPECT_FALSE(sequence.Append(Linear(manager, &x, 1.0f, 1.0f)));
}

// A tween can belong to one sequence only, so the second Append of the same handle fails. A
// sequence can't contain itself, and a default-constructed Tween has nothing to append.
TEST(Sequence, RefusesTweensThatRanNestedOrAreItself) {
    TweenManager manager;
    float x = 0.0f;
    Sequence first = manager.Sequence();
    Sequence second = manager.Sequence();
    Tween nested = Linear(manager, &x, 1.0f, 1.0f);
    EXPECT_TRUE(first.Append(nested));
    EXPECT_FALSE(second.Append(nested));
    EXPECT_FALSE(second.Append(second));
    EXPECT_FALSE(second.Append(Tween()));
    Tween ran = Linear(manager, &x, 1.0f, 1.0f);
    first.Kill();
    manager.Update(0.25f, 0.25f);
    EXPECT_FALSE(second.Append(ran));
}

// The shared roll sequence of the score labels: made once, never filled, kept after completing.
TEST(Sequence, WithoutAutoKillAnEmptySequenceCompletesAndStaysAlive) {
    TweenManager manager;
    int completes = 0;
    Sequence shared = manager.Sequence().SetAutoKill(false).OnComplete([&] { ++completes; });
    manager.Update(0.016f, 0.016f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(shared.IsActive());
    EXPECT_TRUE(shared.IsComplete());
    EXPECT_FALSE(shared.IsPlaying());

    float shown = 0.0f;
    Tween roll = manager.To(&shown, 120.0f, 0.4f);
    // The completed sequence is still alive but takes nothing more, so the roll plays on its own.
    // Two updates of 0.25 s carry it past its 0.4 s, and it must stop at exactly 120. It is then
    // killed as usual, while the sequence stays and doesn't complete again.
    EXPECT_FALSE(shared.Append(roll));
    manager.Update(0.25f, 0.25f);
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(shown, 120.0f);
    EXPECT_FALSE(roll.IsActive());
    EXPECT_TRUE(shared.IsActive());
    EXPECT_EQ(completes, 1);
}

TEST(Sequence, EmptySequenceCompletesOnItsFirstUpdate) {
    TweenManager manager;
    int completes = 0;
    int kills = 0;
    Sequence sequence = manager.Sequence().OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Even an update with no elapsed time completes the sequence, and auto-kill then follows in
    // the same update.
    manager.Update(0.0f, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(sequence.IsActive());
}

// A zero-length tween takes up no time, so alpha jumps to 1 and the move of y also starts at 0:
// 0.0625 of 0.25 s gives 30 / 4 = 7.5. The fade back to 0 is placed at 1 s and must not touch
// alpha yet.
TEST(Sequence, ZeroLengthTweenAtTheStartShowsOnTheFirstUpdate) {
    TweenManager manager;
    float alpha = 0.0f;
    float y = 0.0f;
    Sequence tip = manager.Sequence();
    tip.Append(manager.To(&alpha, 1.0f, 0.0f));
    tip.Append(Linear(manager, &y, 30.0f, 0.25f));
    tip.AppendInterval(0.75f);
    tip.Append(manager.To(&alpha, 0.0f, 0.25f));
    manager.Update(0.0625f, 0.0625f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(y, 7.5f);
}

struct CompleteCase {
    bool withCallbacks;
    // How often the callback inserted at 0.5 s should run when Complete jumps over it.
    int innerCalls;
};

TEST(Sequence, CompleteRunsInnerCallbacksOnlyWhenAsked) {
    const CompleteCase cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        TweenManager manager;
        float x = 0.0f;
        int inner = 0;
        int completes = 0;
        Sequence sequence = manager.Sequence().OnComplete([&] { ++completes; });
        sequence.Append(Linear(manager, &x, 1.0f, 1.0f));
        sequence.InsertCallback(0.5f, [&] { ++inner; });
        // Stops short of the callback at 0.5 s, so that it still lies ahead when Complete jumps to
        // the end. The flag governs that inner callback only: the sequence's own OnComplete runs
        // once in both cases.
        manager.Update(0.25f, 0.25f);
        sequence.Complete(c.withCallbacks);
        EXPECT_EQ(x, 1.0f) << "with callbacks " << c.withCallbacks;
        EXPECT_EQ(inner, c.innerCalls) << "with callbacks " << c.withCallbacks;
        EXPECT_EQ(completes, 1) << "with callbacks " << c.withCallbacks;
    }
}

TEST(Sequence, KillTakesItsNestedTweensAlong) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    int completes = 0;
    Sequence sequence = manager.Sequence().OnComplete([&] { ++completes; });
    Tween first = Linear(manager, &a, 1.0f, 1.0f);
    sequence.Append(first);
    sequence.Append(Linear(manager, &b, 1.0f, 1.0f));
    manager.Update(0.25f, 0.25f);
    // Passing true finishes the timeline before killing it: a goes from 0.25 to 1, and b reaches 1
    // although its turn had not come. Afterwards the nested handles are inactive too and the
    // manager holds nothing.
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// Once nested, a tween is driven by its sequence alone. If one of these calls took effect, x would
// be stuck at 0 or already at 1, not at 0.5 after half a second.
TEST(Sequence, NestedTweenIgnoresItsOwnControls) {
    TweenManager manager;
    float x = 0.0f;
    Sequence sequence = manager.Sequence();
    Tween nested = Linear(manager, &x, 1.0f, 1.0f);
    sequence.Append(nested);
    nested.Kill();
    nested.Pause();
    nested.Complete();
    Advance(manager, 0.5f);
    EXPECT_TRUE(nested.IsActive());
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST(Sequence, KillFromAnInsertedCallbackStopsTheRest) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    int completes = 0;
    int kills = 0;
    Sequence sequence = manager.Sequence().OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    sequence.Append(Linear(manager, &a, 1.0f, 0.5f));
    // Kills the sequence from inside its own update, at 0.5 s, when a has just ended and b is
    // about to start. The rest of that long frame must be dropped, including the second loop, so b
    // stays at 0. A plain Kill doesn't count as completing, so only OnKill runs.
    sequence.AppendCallback([&] { sequence.Kill(); });
    sequence.Append(Linear(manager, &b, 1.0f, 0.5f));
    sequence.SetLoops(2);
    manager.Update(1.5f, 1.5f);  // a frame long enough to run into the second loop
    Advance(manager, 1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

// The inner sequence takes its whole length of 1 s on the outer timeline, which makes 0.5 + 1 =
// 1.5 s. At 1.25 s the inner playhead is at 0.75 s: b is done and c is halfway.
TEST(Sequence, NestsAnotherSequence) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Sequence inner = manager.Sequence();
    inner.Append(Linear(manager, &b, 1.0f, 0.5f));
    inner.Append(Linear(manager, &c, 1.0f, 0.5f));
    Sequence outer = manager.Sequence();
    outer.Append(Linear(manager, &a, 1.0f, 0.5f));
    EXPECT_TRUE(outer.Append(inner));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Advance(manager, 1.25f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST(Sequence, UnscaledSequenceRunsWhileTimeScaleIsZero) {
    TweenManager manager;
    float x = 0.0f;
    Sequence sequence = manager.Sequence().SetUpdate(true);
    sequence.Append(Linear(manager, &x, 1.0f, 1.0f));
    // Update takes the scaled frame time first and the unscaled one second. SetUpdate(true) makes
    // the sequence follow the second, so it advances 0.5 s although scaled time stands still.
    manager.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

} // namespace
} // namespace hh
