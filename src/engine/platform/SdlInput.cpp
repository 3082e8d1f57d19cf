/*
 * Turns SDL events into the engine's InputEvents, at most one per call of Translate. Some events
 * need memory of earlier ones: m_Gamepads holds the open controllers by instance id, m_Sticks the
 * last raw axes of each, and m_Fingers the slot of each touching finger. Events must be passed in
 * the order SDL gives them, since a slot or controller is taken on the down or added event and
 * given back on the up or removed one.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hh {
namespace {

constexpr float kStickDeadZone = 0.2f;

} // namespace

// Letters map by offset, which needs A to Z in order in both enums: SDLK_c is 2 after SDLK_a and
// gives Key::C. Keycodes follow the keyboard layout, not the physical position.
Key KeyFromSdl(SDL_Keycode keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    switch (keycode) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_TAB: return Key::Tab;
    default: return Key::Unknown;
    }
}

GamepadButton GamepadButtonFromSdl(uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    default: return GamepadButton::Unknown;
    }
}

// Works on the stick's length rather than on each axis, so the direction is kept, and rescales so
// that output grows from 0 at the zone's edge instead of jumping. With a zone of 0.2, a push of
// (0.6, 0) gives 0.4 / 0.8 = 0.5, and a corner at (1, 1) is cut to length 1. deadZone must be
// below 1; a centred stick returns before the division by length.
glm::vec2 ApplyStickDeadZone(glm::vec2 raw, float deadZone) {
    float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    if (length <= deadZone)
        return {0.0f, 0.0f};
    float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return raw * (scaled / length);
}

// The controllers are closed here, so this object has to go before SDL itself is shut down.
SdlInput::~SdlInput() {
    for (auto& [id, controller] : m_Gamepads)
        SDL_GameControllerClose(controller);
}

// Returns the slot a finger already holds; an unknown finger gets a new one only when claim is
// set, else -1. With slots 0, 1 and 2 in use and 1 released, the next finger gets 1.
int SdlInput::FingerSlot(SDL_FingerID finger, bool claim) {
    auto found = m_Fingers.find(finger);
    if (found != m_Fingers.end())
        return found->second;
    if (!claim)
        return -1;
    // The lowest slot no finger holds, so ids stay small and stable while a finger is down.
    int slot = 0;
    bool taken = true;
    while (taken) {
        taken = false;
        for (const auto& [id, used] : m_Fingers)
            if (used == slot) {
                taken = true;
                ++slot;
                break;
            }
    }
    m_Fingers[finger] = slot;
    return slot;
}

void SdlInput::Translate(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                         std::vector<InputEvent>& out) {
    // SDL reports the mouse in window units, which differ from pixels on high-DPI displays: an
    // 800-wide window with a 1600-wide drawable doubles x. A window size of zero falls back to 1
    // rather than dividing by it.
    glm::vec2 scale{windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.0f,
                    windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.0f};
    InputEvent e;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return; // the finger events already said it
        int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputType::PointerDown : InputType::PointerUp;
        e.button = button;
        e.position = glm::vec2(event.button.x, event.button.y) * scale;
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        e.type = InputType::PointerMove;
        e.position = glm::vec2(event.motion.x, event.motion.y) * scale;
        break;
    case SDL_MOUSEWHEEL:
        e.type = InputType::Wheel;
        e.wheel = {event.wheel.preciseX, event.wheel.preciseY};
        // With a flipped wheel the system has already reversed the sign; negating restores +y as
        // up.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            e.wheel = -e.wheel;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        bool down = event.type == SDL_FINGERDOWN;
        int slot = FingerSlot(event.tfinger.fingerId, down);
        if (slot < 0)
            return; // a finger that went down before we started listening
        e.type = down ? InputType::PointerDown : event.type == SDL_FINGERUP ? InputType::PointerUp
                                                                            : InputType::PointerMove;
        e.pointer = 1 + slot;
        // Touch coordinates come normalised to 0..1, so they are multiplied by the drawable size
        // and do not use scale: 0.5 on a 1600-wide drawable is 800.
        e.position = glm::vec2(event.tfinger.x * static_cast<float>(drawableSize.x), event.tfinger.y * static_cast<float>(drawableSize.y));
        // The slot is freed only after e.pointer is set, so the up event carries the same pointer
        // as the down.
        if (event.type == SDL_FINGERUP)
            m_Fingers.erase(event.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        e.type = event.type == SDL_KEYDOWN ? InputType::KeyDown : InputType::KeyUp;
        e.key = KeyFromSdl(event.key.keysym.sym);
        e.repeat = event.key.repeat != 0;
        e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        break;
    case SDL_TEXTINPUT:
        e.type = InputType::Text;
        e.text = event.text.text;
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, which is a device index; the other gamepad events carry the
        // instance id, so the maps are keyed by that.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) {
            Log::Warn("gamepad {} could not be opened: {}", event.cdevice.which, SDL_GetError());
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (m_Gamepads.count(id)) {
            // Opening a pad again only raises its reference count, so this close undoes the second
            // open and leaves the stored controller usable.
            SDL_GameControllerClose(controller); // SDL reports pads present at start twice
            return;
        }
        m_Gamepads[id] = controller;
        Log::Info("gamepad connected: {}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller)
                                                                               : "unnamed");
        e.type = InputType::GamepadAdded;
        e.gamepad = id;
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto found = m_Gamepads.find(event.cdevice.which);
        if (found == m_Gamepads.end())
            return;
        SDL_GameControllerClose(found->second);
        m_Gamepads.erase(found);
        m_Sticks.erase(event.cdevice.which);
        e.type = InputType::GamepadRemoved;
        e.gamepad = event.cdevice.which;
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
            return;
        // Each event carries one axis, so the other is remembered here; the dead zone needs both.
        glm::vec2& raw = m_Sticks[event.caxis.which];
        // The lowest axis value, -32768, divided by 32767 falls just below -1, hence the clamp.
        float value = std::max(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            raw.x = value;
        else
            raw.y = -value; // SDL's y grows downwards
        e.type = InputType::GamepadStick;
        e.gamepad = event.caxis.which;
        e.stick = ApplyStickDeadZone(raw, kStickDeadZone);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        e.padButton = GamepadButtonFromSdl(event.cbutton.button);
        if (e.padButton == GamepadButton::Unknown)
            return;
        e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputType::GamepadButtonDown : InputType::GamepadButtonUp;
        e.gamepad = event.cbutton.which;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: e.type = InputType::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = InputType::FocusGained; break;
        // A hidden (unmapped) window is out of sight as a minimised one is.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: e.type = InputType::Minimised; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: e.type = InputType::Restored; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            e.type = InputType::Resized;
            // The SDL event holds the size in window units, so the caller's drawable size is
            // reported instead.
            e.size = drawableSize;
            break;
        default: return;
        }
        break;
    case SDL_QUIT: e.type = InputType::Quit; break;
    default: return;
    }
    out.push_back(std::move(e));
}

} // namespace hh
