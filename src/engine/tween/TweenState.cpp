/*
 * Runs one tween's clock: it turns frame times and target positions into a loop index and a time
 * within that loop, lets the subclass render them and fires the callbacks. Forward motion goes
 * through Advance, which walks loop by loop; jumps and backward moves go through JumpTo, which
 * computes the place directly. Both start the tween first if needed. Jumps, restarts and kills
 * raise m_Revision, and both paths compare it after rendering with the value read before, stopping
 * when it differs.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.h"

namespace hh {
namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();

} // namespace

TweenState::TweenState(TweenId id, float duration, Ease ease) : m_Id(id), m_Duration(duration) {
    HH_ASSERT(duration >= 0.0f, "a tween's duration cannot be negative");
    m_Settings.ease = ease;
}

float TweenState::FullDuration() const {
    return m_Settings.loops < 0 ? kForever : m_Duration * static_cast<float>(m_Settings.loops);
}

float TweenState::Elapsed() const { return static_cast<float>(m_Loop) * m_Duration + m_LoopTime; }

void TweenState::Lock() {
    if (m_Locked)
        return;
    m_Locked = true;
    // OnLock runs before the zero-length test because an override can still set the loop duration.
    OnLock();
    // Loops of nothing would never end.
    if (m_Duration <= 0.0f)
        m_Settings.loops = 1;
}

void TweenState::Step(float delta) {
    if (m_Killed || m_Complete || !m_Playing)
        return;
    Lock();
    if (!m_DelayDone) {
        m_ElapsedDelay += delta;
        if (m_ElapsedDelay < m_Settings.delay)
            return;
        // The overshoot past the delay is played: with a delay of 0.5 and steps of 0.375, the
        // second step leaves 0.25.
        delta = m_ElapsedDelay - m_Settings.delay;
        m_DelayDone = true;
    }
    // Time standing still (time scale 0) only matters for the very first step.
    if (m_Started && delta <= 0.0f)
        return;
    Advance(delta, true);
}

void TweenState::MoveTo(float position, bool fire) {
    if (m_Killed)
        return;
    // The end is reached by running out the loops, so rounding in position cannot leave it short.
    if (position >= FullDuration()) {
        Advance(kForever, fire);
        return;
    }
    const float delta = position - Elapsed();
    if (m_Started && delta < 0.0f) {
        JumpTo(position, false);
        if (fire && !m_Killed)
            Fire(m_Callbacks.onUpdate, m_Revision);
        return;
    }
    Advance(std::max(delta, 0.0f), fire);
}

void TweenState::Rewind() {
    m_Loop = 0;
    m_LoopTime = 0.0f;
    m_LoopEnded = false;
    m_Complete = false;
    // m_Started is kept, so a restarted tween neither captures its start values again nor fires
    // onStart twice.
    if (m_Started) {
        OnRewind();
        Render(false);
    }
}

void TweenState::Goto(float position, bool andPlay) {
    if (m_Killed)
        return;
    m_DelayDone = true;
    m_Playing = andPlay;
    JumpTo(position, false);
}

void TweenState::Complete(bool withCallbacks) {
    if (m_Killed || m_Complete || m_Settings.loops < 0)
        return;
    m_DelayDone = true;
    JumpTo(FullDuration(), withCallbacks);
}

void TweenState::Restart() {
    if (m_Killed)
        return;
    ++m_Revision;
    Rewind();
    m_ElapsedDelay = 0.0f;
    m_DelayDone = false;
    m_Playing = true;
}

void TweenState::Kill() {
    if (m_Killed)
        return;
    m_Killed = true;
    ++m_Revision;
    OnKill();
    const TweenCallback callback = m_Callbacks.onKill;
    if (callback)
        callback();
}

float TweenState::CurveValue() const {
    float t = m_Duration > 0.0f ? m_LoopTime / m_Duration : (m_LoopEnded ? 1.0f : 0.0f);
    // Mirroring comes before easing, so the way back retraces the curve: a quarter into loop 1, t
    // is 0.75.
    if (m_Settings.loopType == LoopType::Yoyo && m_Loop % 2 == 1)
        t = 1.0f - t;
    return Evaluate(m_Settings.ease, t);
}

int TweenState::IncrementCount() const { return m_Settings.loopType == LoopType::Incremental ? m_Loop : 0; }

void TweenState::Advance(float delta, bool fire) {
    if (m_Killed || m_Complete || !EnsureStarted())
        return;
    const unsigned revision = m_Revision;
    int loopsEnded = 0;
    bool finished = false;
    // With 1-second loops, time at 0.75 and delta 0.5, the first pass ends loop 0 and the second
    // plays 0.25 of loop 1. Landing exactly on an end stops there; the next loop begins only when
    // more time comes.
    for (;;) {
        if (m_LoopEnded) {
            if (delta <= 0.0f)
                break;
            ++m_Loop;
            m_LoopTime = 0.0f;
            m_LoopEnded = false;
            OnLoopBegin();
        }
        const float room = m_Duration - m_LoopTime;
        if (delta >= room) {
            delta -= room;
            m_LoopTime = m_Duration;
        } else {
            m_LoopTime += delta;
            delta = 0.0f;
        }
        if (m_LoopTime >= m_Duration)
            m_LoopEnded = true;
        Render(fire);
        if (Interrupted(revision))
            return;
        if (!m_LoopEnded)
            break;
        ++loopsEnded;
        if (IsLastLoop()) {
            finished = true;
            break;
        }
    }
    // However many loops the step crossed, onUpdate fires once, then onStepComplete once per loop.
    // Finish below fires onComplete even when fire is false.
    if (fire) {
        if (!Fire(m_Callbacks.onUpdate, revision))
            return;
        for (int i = 0; i < loopsEnded; ++i)
            if (!Fire(m_Callbacks.onStepComplete, revision))
                return;
    }
    if (finished)
        Finish();
}

void TweenState::JumpTo(float position, bool fire) {
    if (m_Killed || !EnsureStarted())
        return;
    const unsigned revision = ++m_Revision;
    // Read before the jump, so jumping to the end of a tween already complete does not fire
    // onComplete again.
    const bool wasComplete = m_Complete;
    PlaceAt(position);
    const bool atEnd = m_LoopEnded && IsLastLoop();
    if (!atEnd)
        m_Complete = false;
    Render(fire);
    if (Interrupted(revision))
        return;
    if (atEnd && !wasComplete)
        Finish();
}

void TweenState::PlaceAt(float position) {
    position = std::clamp(position, 0.0f, FullDuration());
    if (m_Duration <= 0.0f) {
        m_Loop = 0;
        m_LoopTime = 0.0f;
        m_LoopEnded = true;
        return;
    }
    // With three 2-second loops, position 5 is loop 2 at time 1, 4 is loop 1 at its end, and 6 is
    // loop 2 at its end.
    int loop = static_cast<int>(std::floor(position / m_Duration));
    float time = position - static_cast<float>(loop) * m_Duration;
    if (m_Settings.loops >= 0 && loop >= m_Settings.loops) {
        loop = m_Settings.loops - 1;
        time = m_Duration;
    } else if (loop > 0 && time <= 0.0f) {
        // A loop boundary shows the end of the loop before it.
        --loop;
        time = m_Duration;
    }
    m_Loop = loop;
    m_LoopTime = std::min(time, m_Duration);
    m_LoopEnded = m_LoopTime >= m_Duration;
}

bool TweenState::EnsureStarted() {
    if (m_Started)
        return !m_Killed;
    Lock();
    // Set before the hooks, so an onStart handler that jumps the tween does not start it twice.
    m_Started = true;
    OnStartup();
    return Fire(m_Callbacks.onStart, m_Revision);
}

void TweenState::Finish() {
    m_Complete = true;
    // A handler that restarts the tween changes the revision, so the auto-kill below is skipped.
    if (!Fire(m_Callbacks.onComplete, m_Revision))
        return;
    if (m_Settings.autoKill && m_Parent == nullptr)
        Kill();
}

bool TweenState::Fire(const TweenCallback& callback, unsigned revision) {
    if (callback) {
        // A copy, so a handler may replace itself while it runs.
        const TweenCallback copy = callback;
        copy();
    }
    return !Interrupted(revision);
}

} // namespace hh
