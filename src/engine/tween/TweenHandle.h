#pragma once
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace hh {

class TweenManager;
class TweenState;

/// What every tween handle offers: builder setters, queries and controls. A handle is a copyable id;
/// once its tween is killed it reports inactive and every call does nothing. It must not outlive its manager.
/// A tween nested in a sequence is driven by it: its controls are ignored.
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;

    /// Waits this long before starting; frozen once the tween has run.
    Self SetDelay(float seconds) const;
    Self SetEase(Ease ease) const;
    /// count -1 loops forever, 0 counts as 1; frozen once the tween has run. Incremental sequences restart.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Unscaled tweens keep running while the time scale is 0.
    Self SetUpdate(bool unscaled) const;
    /// With auto-kill off a completed tween stays alive (and can be restarted); frozen once it has run.
    Self SetAutoKill(bool autoKill) const;
    /// Tag for TweenManager::KillTweensOf.
    Self SetTarget(const void* target) const;
    Self OnStart(TweenCallback callback) const;         ///< Once, when it first plays after its delay.
    Self OnUpdate(TweenCallback callback) const;        ///< After every step.
    Self OnStepComplete(TweenCallback callback) const;  ///< At the end of every loop.
    Self OnComplete(TweenCallback callback) const;      ///< Once, when the last loop ends.
    Self OnKill(TweenCallback callback) const;

    bool IsActive() const;
    bool IsPlaying() const;  ///< Active, not paused and not complete (waiting out a delay counts as playing).
    bool IsComplete() const;
    /// Time played after the delay; with includeLoops false, within the current loop only.
    float Elapsed(bool includeLoops = true) const;
    /// One loop, or all of them (infinite when endless).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    void Play() const;
    void Pause() const;
    /// Plays again from the start, delay included.
    void Restart() const;
    /// Jumps to the end, firing OnComplete once; withCallbacks also runs a sequence's inner callbacks on the way.
    void Complete(bool withCallbacks = false) const;
    /// Removes the tween where it stands, or at its end when complete is true.
    void Kill(bool complete = false) const;
    /// Jumps to time (after the delay, loops included); fires only OnStart if it never ran and OnComplete at the end.
    void Goto(float time, bool andPlay = false) const;

    TweenId Id() const { return m_Id; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    TweenHandle(TweenManager* manager, TweenId id) : m_Manager(manager), m_Id(id) {}

    /// The live state, or null once killed.
    TweenState* State() const;
    /// The live state of an independent tween; null when killed, or when nested (logging that what was ignored).
    TweenState* Controllable(const char* what) const;
    Self Me() const { return static_cast<const Self&>(*this); }

    TweenManager* m_Manager = nullptr;
    TweenId m_Id = 0;
};

} // namespace hh
