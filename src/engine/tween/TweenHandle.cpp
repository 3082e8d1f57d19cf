/*
 * Implements the handle shared by tweens and sequences: each call finds the state by id and acts
 * on it. When the state is gone, setters and controls do nothing and queries give false or zero.
 * Shapeable() guards settings that are fixed at the start, and Controllable() keeps playback of a
 * nested tween with its sequence. Setters return the handle even when ignored, so chains keep
 * working.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace hh {

// The id is looked up anew on each call, so the handle keeps no pointer to a state that may have
// gone; without a manager the result is null.
template <class Self>
TweenState* TweenHandle<Self>::State() const {
    return m_Manager != nullptr ? m_Manager->Find(m_Id) : nullptr;
}

// Null covers both a missing and a nested tween, and only the second is logged. A sequence moves
// its children to positions taken from its own playhead, which separate playback calls would
// disturb.
template <class Self>
TweenState* TweenHandle<Self>::Controllable(const char* what) const {
    TweenState* state = State();
    if (state != nullptr && state->Parent() != nullptr) {
        Log::Debug("tween {}: {} ignored, its sequence drives it", m_Id, what);
        return nullptr;
    }
    return state;
}

namespace {

/// Shaping settings can change only before the first update.
TweenSettings* Shapeable(TweenState* state, const char* what) {
    if (state == nullptr)
        return nullptr;
    // Nesting locks a tween as well as running does, because the sequence has already worked out
    // its end from these settings.
    if (state->IsLocked()) {
        Log::Debug("tween {}: {} ignored, the tween has already run", state->Id(), what);
        return nullptr;
    }
    return &state->Settings();
}

} // namespace

template <class Self>
Self TweenHandle<Self>::SetDelay(float seconds) const {
    if (TweenSettings* settings = Shapeable(State(), "SetDelay"))
        settings->delay = seconds;
    return Me();
}

template <class Self>
Self TweenHandle<Self>::SetEase(Ease ease) const {
    // The ease changes no duration, so it may be replaced at any time, even on a nested tween.
    if (TweenState* state = State())
        state->Settings().ease = ease;
    return Me();
}

template <class Self>
Self TweenHandle<Self>::SetLoops(int count, LoopType type) const {
    if (TweenSettings* settings = Shapeable(State(), "SetLoops")) {
        // Endless is stored as -1 whatever negative count is given, and 0 becomes one play: -5
        // gives -1, 0 gives 1, 3 gives 3.
        settings->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        settings->loopType = type;
    }
    return Me();
}

template <class Self>
Self TweenHandle<Self>::SetUpdate(bool unscaled) const {
    // Not tied to the lock, so the clock can be switched while the tween runs.
    if (TweenState* state = State())
        state->Settings().unscaled = unscaled;
    return Me();
}

template <class Self>
Self TweenHandle<Self>::SetAutoKill(bool autoKill) const {
    if (TweenSettings* settings = Shapeable(State(), "SetAutoKill"))
        settings->autoKill = autoKill;
    return Me();
}

template <class Self>
Self TweenHandle<Self>::SetTarget(const void* target) const {
    // Only the address is stored; nothing is read through it here.
    if (TweenState* state = State())
        state->Settings().target = target;
    return Me();
}

// Each event has one slot, so setting a callback replaces the earlier one. This holds for the
// other event setters too, which also work on running and nested tweens.
template <class Self>
Self TweenHandle<Self>::OnStart(TweenCallback callback) const {
    if (TweenState* state = State())
        state->Callbacks().onStart = std::move(callback);
    return Me();
}

template <class Self>
Self TweenHandle<Self>::OnUpdate(TweenCallback callback) const {
    if (TweenState* state = State())
        state->Callbacks().onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self TweenHandle<Self>::OnStepComplete(TweenCallback callback) const {
    if (TweenState* state = State())
        state->Callbacks().onStepComplete = std::move(callback);
    return Me();
}

template <class Self>
Self TweenHandle<Self>::OnComplete(TweenCallback callback) const {
    if (TweenState* state = State())
        state->Callbacks().onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self TweenHandle<Self>::OnKill(TweenCallback callback) const {
    if (TweenState* state = State())
        state->Callbacks().onKill = std::move(callback);
    return Me();
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return State() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    const TweenState* state = State();
    return state != nullptr && state->IsPlaying();
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    // False also when the state is gone, so a tween that finished and was then killed does not
    // report as complete.
    const TweenState* state = State();
    return state != nullptr && state->IsComplete();
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    // Queries skip Controllable(), so they also answer for nested tweens.
    const TweenState* state = State();
    if (state == nullptr)
        return 0.0f;
    return includeLoops ? state->Elapsed() : state->LoopElapsed();
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    const TweenState* state = State();
    if (state == nullptr)
        return 0.0f;
    // For a two-second tween with three loops this is 6 with loops and 2 without.
    return includeLoops ? state->FullDuration() : state->LoopDuration();
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    const TweenState* state = State();
    return state != nullptr ? state->CompletedLoops() : 0;
}

template <class Self>
void TweenHandle<Self>::Play() const {
    // Play() and Pause() open no callback scope, unlike Restart(), Complete(), Kill() and Goto().
    if (TweenState* state = Controllable("Play"))
        state->Play();
}

template <class Self>
void TweenHandle<Self>::Pause() const {
    if (TweenState* state = Controllable("Pause"))
        state->Pause();
}

template <class Self>
void TweenHandle<Self>::Restart() const {
    if (TweenState* state = Controllable("Restart")) {
        // Opened before the state is touched and closed after it returns, so callbacks run by the
        // call fall inside the scope.
        TweenManager::CallbackScope scope(*m_Manager);
        state->Restart();
    }
}

template <class Self>
void TweenHandle<Self>::Complete(bool withCallbacks) const {
    if (TweenState* state = Controllable("Complete")) {
        TweenManager::CallbackScope scope(*m_Manager);
        state->Complete(withCallbacks);
    }
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) const {
    if (TweenState* state = Controllable("Kill")) {
        TweenManager::CallbackScope scope(*m_Manager);
        // The jump to the end must come before the kill, while the tween can still apply its final
        // value. It passes false for withCallbacks, and one scope spans both steps.
        if (complete)
            state->Complete(false);
        state->Kill();
    }
}

template <class Self>
void TweenHandle<Self>::Goto(float time, bool andPlay) const {
    if (TweenState* state = Controllable("Goto")) {
        TweenManager::CallbackScope scope(*m_Manager);
        state->Goto(time, andPlay);
    }
}

// The member bodies live in this source file, so other sources link only against the
// instantiations listed here; a further handle type needs its own line.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

} // namespace hh
