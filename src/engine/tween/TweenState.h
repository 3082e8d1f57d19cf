#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace hh {

/// How a tween plays; delay, loops and auto-kill are frozen once it has run or joined a sequence.
struct TweenSettings {
    float delay = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;  ///< -1 loops forever
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool unscaled = false;
    const void* target = nullptr;
};

/// The handlers a tween fires: start (once, after the delay), every step, every loop end, completion, kill.
struct TweenCallbacks {
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
};

/// The timing core shared by value tweens and sequences: delay, loops, completion, kill and callbacks.
/// Any callback may kill, complete or restart this tween; the step in progress then stops at once.
class TweenState {
public:
    TweenState(TweenId id, float duration, Ease ease);
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    TweenId Id() const { return m_Id; }
    TweenSettings& Settings() { return m_Settings; }
    const TweenSettings& Settings() const { return m_Settings; }
    TweenCallbacks& Callbacks() { return m_Callbacks; }

    /// The sequence that drives this tween, or null when it runs on its own.
    TweenState* Parent() const { return m_Parent; }
    void SetParent(TweenState* parent) { m_Parent = parent; }

    float LoopDuration() const { return m_Duration; }
    float FullDuration() const;        ///< Loop duration times loops; infinite for endless loops.
    float Elapsed() const;             ///< Time played after the delay, loops included.
    float LoopElapsed() const { return m_LoopTime; }
    int CompletedLoops() const { return m_Loop + (m_LoopEnded ? 1 : 0); }

    bool IsLocked() const { return m_Locked; }
    bool IsStarted() const { return m_Started; }
    bool IsPlaying() const { return m_Playing && !m_Complete && !m_Killed; }
    bool IsComplete() const { return m_Complete; }
    bool IsKilled() const { return m_Killed; }

    /// Freezes the shape: on the first update, or when the tween joins a sequence.
    void Lock();
    /// One frame of an independent tween: the delay first, then the tween itself.
    void Step(float delta);
    /// Moves a nested tween to position (loops included); its sequence calls this.
    void MoveTo(float position, bool fire);
    /// Back to the start with no callbacks, showing the start values if the tween has started.
    void Rewind();
    /// Jumps to position (loops included) and plays on when andPlay, else pauses.
    void Goto(float position, bool andPlay);
    /// Jumps to the end and fires OnComplete once; endless loops have no end and ignore it.
    void Complete(bool withCallbacks);
    /// Rewinds and plays again, delay included; start values captured earlier are kept.
    void Restart();
    void Play() { m_Playing = true; }
    void Pause() { m_Playing = false; }
    /// Marks the tween dead and fires OnKill; the manager frees it once no callback is running.
    void Kill();

protected:
    /// Captures start values; called once, when the tween first plays.
    virtual void OnStartup() {}
    /// Shows the current loop and time; fire says whether inner callbacks may run.
    virtual void Render(bool fire) = 0;
    /// A loop after the first begins.
    virtual void OnLoopBegin() {}
    virtual void OnRewind() {}
    virtual void OnLock() {}
    virtual void OnKill() {}

    void SetLoopDuration(float duration) { m_Duration = duration; }
    /// Eased progress in the current loop, mirrored on the way back of a yoyo.
    float CurveValue() const;
    /// How many whole changes an incremental loop adds to the start value.
    int IncrementCount() const;
    unsigned Revision() const { return m_Revision; }
    /// True when a callback killed, completed, restarted or moved this tween since revision was read.
    bool Interrupted(unsigned revision) const { return m_Killed || m_Revision != revision; }

private:
    void Advance(float delta, bool fire);
    void JumpTo(float position, bool fire);
    void PlaceAt(float position);
    bool EnsureStarted();
    bool IsLastLoop() const { return m_Settings.loops >= 0 && m_Loop + 1 >= m_Settings.loops; }
    void Finish();
    bool Fire(const TweenCallback& callback, unsigned revision);

    TweenId m_Id;
    float m_Duration;
    TweenSettings m_Settings;
    TweenCallbacks m_Callbacks;
    TweenState* m_Parent = nullptr;

    float m_ElapsedDelay = 0.0f;
    int m_Loop = 0;
    float m_LoopTime = 0.0f;
    unsigned m_Revision = 0;
    bool m_LoopEnded = false;  // the current loop reached its end; the next one begins when time moves on
    bool m_DelayDone = false;
    bool m_Started = false;
    bool m_Locked = false;
    bool m_Playing = true;
    bool m_Complete = false;
    bool m_Killed = false;
};

} // namespace hh
