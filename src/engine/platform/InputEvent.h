#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace hh {

/// The keys the game reads; everything else arrives as Unknown (and as Text when it types something).
enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Delete, Home, End, Tab,
};

/// Gamepad buttons by their place on a standard pad: A is the bottom face button, B the right one.
enum class GamepadButton : uint8_t {
    Unknown,
    A, B, X, Y,
    Back, Start,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftShoulder, RightShoulder,
};

enum class InputType : uint8_t {
    PointerDown,
    PointerUp,
    PointerMove,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    GamepadStick,   ///< The left stick moved; `stick` holds both axes.
    GamepadButtonDown, ///< `padButton` went down on `gamepad`.
    GamepadButtonUp,
    GamepadAdded,
    GamepadRemoved,
    FocusLost,      ///< Pause notifications: the app decides what to pause.
    FocusGained,
    Minimised,
    Restored,
    Resized,        ///< The drawable changed size; `size` holds the new one.
    Quit,
};

/// One input happening, in drawable pixels with a top-left origin.
struct InputEvent {
    InputType type = InputType::Quit;
    int pointer = 0;          ///< 0 is the mouse, 1 + n the n-th finger down.
    int button = 0;           ///< Mouse button: 0 left, 1 right, 2 middle.
    glm::vec2 position{0.0f};
    glm::vec2 wheel{0.0f};    ///< Scroll steps; +y scrolls up.
    Key key = Key::Unknown;
    bool repeat = false;      ///< A key held down repeating.
    bool shift = false;       ///< Either shift key was held with the key.
    std::string text;         ///< UTF-8 of a Text event.
    int gamepad = -1;         ///< Instance id of the gamepad.
    glm::vec2 stick{0.0f};    ///< -1..1 after the dead zone; +y is pushed forward.
    GamepadButton padButton = GamepadButton::Unknown;
    glm::ivec2 size{0};
};

} // namespace hh
