#pragma once
#include "engine/core/Clock.h"

namespace hh::fw {

/// Where the framework takes its resources from. Everything ships inside the package here.
enum class ResourceMode { Package, Updatable, UpdatableWhilePlaying };

/// The framework's base settings: game speed (the world clock's time scale) and the resource mode.
class Base {
public:
    explicit Base(Clock& clock) : m_Clock(clock) {}

    float GameSpeed() const { return m_GameSpeed; }
    /// Sets the clock's time scale; a negative speed counts as 0.
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return m_GameSpeed <= 0.0f; }
    bool IsNormalGameSpeed() const { return m_GameSpeed == 1.0f; }
    /// Speed 0, remembering the speed to resume to.
    void PauseGame();
    /// Back to the speed before PauseGame.
    void ResumeGame();
    void ResetNormalGameSpeed() { SetGameSpeed(1.0f); }

    /// Editor resources exist only inside the original editor; never here.
    bool EditorResourceMode() const { return false; }
    fw::ResourceMode ResourceMode() const { return fw::ResourceMode::Package; }

private:
    Clock& m_Clock;
    float m_GameSpeed = 1.0f;
    float m_GameSpeedBeforePause = 1.0f;
};

} // namespace hh::fw
