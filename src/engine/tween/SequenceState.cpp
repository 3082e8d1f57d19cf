/*
 * Plays nested tweens and callbacks by moving a playhead over a list of timed items. Filling adds
 * items and grows the loop duration, locking sorts them by start, and Render() then walks forward
 * or backward from the last rendered time. That time and m_AtLoopStart decide which callbacks are
 * due, and a rewind resets both. Callbacks can interfere with the sequence while it renders, so
 * the walks check for an interruption after each item they handle.
 */
#include "engine/tween/SequenceState.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"

namespace hh {

SequenceState::SequenceState(TweenId id) : TweenState(id, 0.0f, Ease::Linear) {}

void SequenceState::Insert(float time, TweenState& child) {
    HH_ASSERT(!IsLocked(), "a sequence cannot change once it has started");
    TweenSettings& settings = child.Settings();
    const float start = time + settings.delay;
    // The delay is now part of the start, so a tween placed at 2 with a delay of 0.5 starts at 2.5
    // and keeps no delay of its own.
    settings.delay = 0.0f;
    if (settings.loops < 0)
        settings.loops = 1;  // an endless loop would never let the sequence end
    child.SetParent(this);
    // From here the handle refuses new delays and loop counts, which would no longer match the end
    // computed below.
    child.Lock();
    // Read only after the loop count is settled, since the full duration includes the loops.
    const float end = start + child.FullDuration();
    m_Items.push_back({start, end, &child, {}});
    m_LastInsert = start;
    // An overlapping item that ends earlier must not shorten the timeline: with a duration of 3,
    // an end at 2 leaves 3.
    SetLoopDuration(std::max(LoopDuration(), end));
}

void SequenceState::InsertCallback(float time, TweenCallback callback) {
    HH_ASSERT(!IsLocked(), "a sequence cannot change once it has started");
    m_Items.push_back({time, time, nullptr, std::move(callback)});
    m_LastInsert = time;
    SetLoopDuration(std::max(LoopDuration(), time));
}

void SequenceState::AppendInterval(float seconds) {
    HH_ASSERT(!IsLocked(), "a sequence cannot change once it has started");
    // Taken before the duration grows: after a one-second interval at 2, a join starts at 2 and an
    // append at 3.
    m_LastInsert = LoopDuration();
    SetLoopDuration(LoopDuration() + seconds);
}

void SequenceState::PrependInterval(float seconds) {
    HH_ASSERT(!IsLocked(), "a sequence cannot change once it has started");
    for (Item& item : m_Items) {
        item.start += seconds;
        item.end += seconds;
    }
    // The interval now lies at the very start, so a join plays alongside it from 0.
    m_LastInsert = 0.0f;
    SetLoopDuration(LoopDuration() + seconds);
}

void SequenceState::Render(bool fire) {
    const unsigned revision = Revision();
    const float duration = LoopDuration();
    // Eases such as Back leave the range 0 to 1, so the playhead is held inside the timeline: a
    // curve value of 1.1 over 4 seconds stays at 4.
    const float to = std::clamp(CurveValue() * duration, 0.0f, duration);
    const float from = m_RenderedTime;
    if (to >= from)
        RenderForward(from, to, fire, revision);
    else
        RenderBackward(from, to, fire, revision);
    // A callback that rewound the sequence has already reset the playhead, and storing the old
    // target would undo that.
    if (Interrupted(revision))
        return;
    m_RenderedTime = to;
    // A silent render that stays at 0 keeps the callbacks at 0 due; a firing render or a move past
    // 0 uses them up.
    if (fire || to > 0.0f)
        m_AtLoopStart = false;
}

// A callback is due after from and up to and including to: one at 2 fires on the step from 1.5 to
// 2 and not again from 2 to 2.5. Those exactly at from fire only while m_AtLoopStart is set.
void SequenceState::RenderForward(float from, float to, bool fire, unsigned revision) {
    for (Item& item : m_Items) {
        if (item.start > to)
            break;  // items are sorted by start
        if (item.tween != nullptr) {
            // Passed tweens are sent to their exact full duration, as a subtraction could round to
            // just short of it. For an item from 1 to 3, a playhead at 2.5 gives 1.5 and one at 4
            // gives 2.
            item.tween->MoveTo(to >= item.end ? item.tween->FullDuration() : to - item.start, fire);
        } else if (fire && (item.start > from || (m_AtLoopStart && item.start == from))) {
            // Called through a copy, so the callable outlives its own call whatever that does to
            // the item.
            const TweenCallback callback = item.callback;
            if (callback)
                callback();
        }
        if (Interrupted(revision))
            return;
    }
}

// Walks from the latest start to the earliest, so where tweens overlap on one value the earliest
// is applied last. Callbacks are due from to up to but not including from: one at 2 fires when
// moving from 2.5 to 2, not when leaving 2.
void SequenceState::RenderBackward(float from, float to, bool fire, unsigned revision) {
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        Item& item = *it;
        if (item.tween != nullptr) {
            TweenState& tween = *item.tween;
            // A tween whose end is still behind the playhead stays at its full duration; one that
            // the playhead has moved back past is rewound only if it had moved.
            if (to > item.start)
                tween.MoveTo(std::min(to - item.start, tween.FullDuration()), fire);
            else if (tween.Elapsed() > 0.0f || tween.IsComplete())
                tween.Rewind();
        } else if (fire && item.start >= to && item.start < from) {
            const TweenCallback callback = item.callback;
            if (callback)
                callback();
        }
        if (Interrupted(revision))
            return;
    }
}

// A Yoyo loop turns round where it stands. m_AtLoopStart stays false, so a callback at 0 that
// fired on the way back does not fire again as the next pass leaves 0.
void SequenceState::OnLoopBegin() {
    // A restarting loop puts every nested tween back to its start before playing forward again.
    if (Settings().loopType != LoopType::Yoyo)
        RewindChildren();
}

void SequenceState::OnRewind() { RewindChildren(); }

void SequenceState::RewindChildren() {
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it)
        if (it->tween != nullptr && it->tween->IsStarted())
            it->tween->Rewind();
    m_RenderedTime = 0.0f;
    m_AtLoopStart = true;
}

void SequenceState::OnLock() {
    // The forward walk stops at the first later start and relies on this order. Stability keeps
    // items with equal starts in the order they were added.
    std::stable_sort(m_Items.begin(), m_Items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceState::OnKill() {
    for (Item& item : m_Items)
        if (item.tween != nullptr)
            item.tween->Kill();
}

} // namespace hh
