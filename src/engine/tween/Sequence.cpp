/*
 * Fills a sequence's timeline through its handle. Each call asks Editable() for the state, and the
 * calls that place a tween then let AddTween() vet the child before SequenceState::Insert() takes
 * it over. Append, Join and Insert differ only in the start time they pass: the current end, the
 * last placement or the caller's own. A false result means the timeline was left unchanged.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenManager.h"

namespace hh {

// A sequence that no longer exists gives null without a log line; only a locked one is logged.
// Nesting locks a sequence too, so it must be filled before it is placed in another.
SequenceState* Sequence::Editable(const char* what) const {
    TweenState* state = State();
    if (state == nullptr)
        return nullptr;
    if (state->IsLocked()) {
        Log::Debug("sequence {}: {} refused, the sequence has started", m_Id, what);
        return nullptr;
    }
    // Only TweenManager::Sequence() makes these handles.
    return static_cast<SequenceState*>(state);
}

bool Sequence::AddTween(SequenceState& sequence, const Tween& tween, float time, const char* what) const {
    HH_ASSERT(tween.m_Manager == nullptr || tween.m_Manager == m_Manager, "a tween from another manager");
    // The id is looked up in this sequence's manager, where an id from another manager could name
    // an unrelated tween.
    TweenState* child = m_Manager->Find(tween.m_Id);
    if (child == nullptr)
        return false;
    // An unlocked sequence is nested nowhere, so refusing itself rules out every cycle.
    if (child == &sequence || child->Parent() != nullptr || child->IsLocked()) {
        Log::Debug("sequence {}: {} of tween {} refused, it is this sequence, nested or already running", m_Id,
                   what, tween.m_Id);
        return false;
    }
    sequence.Insert(time, *child);
    return true;
}

bool Sequence::Append(const Tween& tween) const {
    SequenceState* sequence = Editable("Append");
    // The end is read before the tween goes in: two one-second tweens without delay land at 0 to 1
    // and 1 to 2.
    return sequence != nullptr && AddTween(*sequence, tween, sequence->LoopDuration(), "Append");
}

bool Sequence::Join(const Tween& tween) const {
    SequenceState* sequence = Editable("Join");
    // The last placement includes that tween's delay: after one appended at 2 with a delay of 0.5,
    // a join starts at 2.5.
    return sequence != nullptr && AddTween(*sequence, tween, sequence->LastInsertTime(), "Join");
}

bool Sequence::Insert(float time, const Tween& tween) const {
    SequenceState* sequence = Editable("Insert");
    return sequence != nullptr && AddTween(*sequence, tween, time, "Insert");
}

bool Sequence::AppendInterval(float seconds) const {
    SequenceState* sequence = Editable("AppendInterval");
    if (sequence == nullptr)
        return false;
    sequence->AppendInterval(seconds);
    return true;
}

bool Sequence::PrependInterval(float seconds) const {
    SequenceState* sequence = Editable("PrependInterval");
    if (sequence == nullptr)
        return false;
    sequence->PrependInterval(seconds);
    return true;
}

bool Sequence::AppendCallback(TweenCallback callback) const {
    SequenceState* sequence = Editable("AppendCallback");
    if (sequence == nullptr)
        return false;
    // Placed at the current end, the callback adds no length, so a tween appended next starts at
    // the same moment.
    sequence->InsertCallback(sequence->LoopDuration(), std::move(callback));
    return true;
}

bool Sequence::InsertCallback(float time, TweenCallback callback) const {
    SequenceState* sequence = Editable("InsertCallback");
    if (sequence == nullptr)
        return false;
    // A time past the current end stretches the sequence up to it.
    sequence->InsertCallback(time, std::move(callback));
    return true;
}

} // namespace hh
