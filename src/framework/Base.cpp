/*
 * Drives the clock's time scale from a game speed, 0 being paused.
 */
#include "framework/Base.h"

namespace hh::fw {

void Base::SetGameSpeed(float speed) {
    m_GameSpeed = speed < 0.0f ? 0.0f : speed;
    m_Clock.SetTimeScale(m_GameSpeed);
}

void Base::PauseGame() {
    if (IsGamePaused())
        return;
    // A repeated pause returned above, so 0 never replaces the remembered speed.
    m_GameSpeedBeforePause = m_GameSpeed;
    SetGameSpeed(0.0f);
}

void Base::ResumeGame() {
    if (IsGamePaused())
        SetGameSpeed(m_GameSpeedBeforePause);
}

} // namespace hh::fw
