#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/platform/InputEvent.h"

namespace hh {

/// The Key for an SDL keycode; Unknown for keys the game does not read.
Key KeyFromSdl(SDL_Keycode keycode);

/// The GamepadButton for an SDL game controller button; Unknown for buttons the game does not read.
GamepadButton GamepadButtonFromSdl(uint8_t button);

/// Scales stick axes so the inner dead zone reads 0 and the rim 1.
glm::vec2 ApplyStickDeadZone(glm::vec2 raw, float deadZone);

/// Turns SDL events into InputEvents, remembering what spans events: finger slots and open gamepads.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Appends the events `event` means. `windowSize` and `drawableSize` convert window units to drawable pixels.
    void Translate(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                   std::vector<InputEvent>& out);

private:
    int FingerSlot(SDL_FingerID finger, bool claim);

    std::map<SDL_FingerID, int> m_Fingers;
    std::map<SDL_JoystickID, SDL_GameController*> m_Gamepads;
    std::map<SDL_JoystickID, glm::vec2> m_Sticks;
};

} // namespace hh
