#pragma once
#include "engine/tween/Tween.h"

namespace hh {

class SequenceState;

/// Handle of a sequence: a timeline of tweens and callbacks played as one tween. It is filled only
/// before its first update; after that every Append/Join/Insert is refused (false) and a refused tween
/// runs on its own. A tween can be nested once, before it has run; its delay shifts it later, endless
/// loops play once. The sequence's own ease (Linear unless set) shapes its whole timeline.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;

    /// Plays tween after everything added so far.
    bool Append(const Tween& tween) const;
    /// Plays tween together with the last tween, callback or interval placed.
    bool Join(const Tween& tween) const;
    /// Plays tween from time on, overlapping whatever is there.
    bool Insert(float time, const Tween& tween) const;
    bool AppendInterval(float seconds) const;
    /// Delays everything added so far by seconds.
    bool PrependInterval(float seconds) const;
    /// Runs callback once the playhead reaches the current end.
    bool AppendCallback(TweenCallback callback) const;
    /// Runs callback when the playhead crosses time, once per pass.
    bool InsertCallback(float time, TweenCallback callback) const;

    /// The same sequence as a plain tween, for nesting it in another sequence.
    operator Tween() const { return Tween(m_Manager, m_Id); }

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, TweenId id) : TweenHandle(manager, id) {}

    /// The sequence's state while it can still be filled, else null (and logged).
    SequenceState* Editable(const char* what) const;
    bool AddTween(SequenceState& sequence, const Tween& tween, float time, const char* what) const;
};

} // namespace hh
