#pragma once
#include "framework/EventSubscriptions.h"
#include "game/flow/GameMode.h"

namespace hh::fw {
class Object;
class ShowEntityFailureEventArgs;
class ShowEntitySuccessEventArgs;
} // namespace hh::fw

namespace hh::game {

/// A way of playing one level, driven by ProcedureMain: Initialize on every entry (once per level), Update every
/// frame while neither flag stops it, Shutdown on every leave. The same object plays every level, so Initialize
/// resets the per-level state.
class GameBase {
public:
    virtual ~GameBase() = default;

    /// When true, ProcedureMain stops ticking the game; nothing in the game sets it yet.
    bool GameOver() const { return m_GameOver; }
    void SetGameOver(bool gameOver) { m_GameOver = gameOver; }
    /// When true, ProcedureMain loads the next level's scene.
    bool GoNextLevel() const { return m_GoNextLevel; }
    void SetGoNextLevel(bool goNextLevel) { m_GoNextLevel = goNextLevel; }

    virtual game::GameMode GameMode() const = 0;
    /// Subscribes to the show-entity events and clears both flags.
    virtual void Initialize();
    /// Drops every subscription made by Initialize.
    virtual void Shutdown();
    virtual void Update(float /*elapsed*/, float /*realElapsed*/) {}

protected:
    virtual void OnShowEntitySuccess(fw::Object* /*sender*/, const fw::ShowEntitySuccessEventArgs& /*e*/) {}
    virtual void OnShowEntityFailure(fw::Object* /*sender*/, const fw::ShowEntityFailureEventArgs& /*e*/) {}

    /// What Initialize subscribed (subclasses add theirs); dropped by Shutdown.
    fw::EventSubscriptions m_Subscriptions;

private:
    bool m_GameOver = false;
    bool m_GoNextLevel = false;
};

} // namespace hh::game
