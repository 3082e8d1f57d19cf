#pragma once
#include <vector>

#include "engine/tween/TweenState.h"

namespace hh {

/// A timeline of nested tweens and callbacks, played as one tween. Filled only before it first runs.
class SequenceState final : public TweenState {
public:
    explicit SequenceState(TweenId id);

    /// Nests child from time on (its delay shifts it later); the sequence drives it from now on.
    void Insert(float time, TweenState& child);
    /// Runs callback when the playhead reaches time.
    void InsertCallback(float time, TweenCallback callback);
    void AppendInterval(float seconds);
    /// Shifts everything added so far later by seconds.
    void PrependInterval(float seconds);
    /// Where the last tween, callback or interval was placed; a join starts there.
    float LastInsertTime() const { return m_LastInsert; }

protected:
    void Render(bool fire) override;
    void OnLoopBegin() override;
    void OnRewind() override;
    void OnLock() override;
    void OnKill() override;

private:
    struct Item {
        float start;
        float end;
        TweenState* tween;  // null for a callback
        TweenCallback callback;
    };

    void RenderForward(float from, float to, bool fire, unsigned revision);
    void RenderBackward(float from, float to, bool fire, unsigned revision);
    void RewindChildren();

    std::vector<Item> m_Items;
    float m_LastInsert = 0.0f;
    float m_RenderedTime = 0.0f;
    bool m_AtLoopStart = true;  // callbacks at time 0 still due in this loop
};

} // namespace hh
