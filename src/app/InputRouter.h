#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/InputEvent.h"

namespace hh {
class InputAxes;
class Joystick;
class UiEventSystem;
class World;
} // namespace hh

namespace hh::app {

/// Sends the platform's input to the game: pointers to the UI first and then to the joysticks (unless the UI took
/// them), keys to the focused field or as movement axes, the gamepad's stick to the same axes, and the window going
/// to the background (focus lost, minimised or hidden) and coming back as pause notifications.
///
/// UI focus moves with Tab / Shift+Tab, the gamepad's shoulders (reading order) and its D-pad (across the screen);
/// Enter, Space and the gamepad's A press the focused control. Arrows and WASD always walk. Escape and B go back:
/// they drop visible focus first, and only with none run the back action. Start runs the menu action.
class InputRouter {
public:
    InputRouter(World& world, UiEventSystem& ui) : m_World(world), m_Ui(ui) {}

    /// Handles a frame's events; returns false when the player asked to quit.
    bool Route(const std::vector<InputEvent>& events);

    /// The window lost focus or was minimised and is not back yet: the game stands still meanwhile.
    bool Paused() const { return m_FocusLost || m_Minimised; }

    /// What "back" does once no focus is left to drop: close the top window, or open the menu.
    void SetBackAction(std::function<void()> action) { m_BackAction = std::move(action); }
    /// Runs first on back: what owns the whole screen (a full-screen ad) takes the press before any focus under it.
    /// True when it took it.
    void SetScreenOwnerBack(std::function<bool()> action) { m_ScreenOwnerBack = std::move(action); }
    /// What the gamepad's Start does.
    void SetMenuAction(std::function<void()> action) { m_MenuAction = std::move(action); }

private:
    void RefreshJoysticks();
    void OnKey(const InputEvent& event, bool down);
    void OnGamepadButton(GamepadButton button);
    void Back();
    void PushKeyboardAxes();
    /// Records a change of the window's state and tells the world when that pauses or resumes the game.
    void SetBackground(bool& flag, bool value);

    World& m_World;
    UiEventSystem& m_Ui;
    std::function<void()> m_BackAction;
    std::function<bool()> m_ScreenOwnerBack;
    std::function<void()> m_MenuAction;
    std::vector<Joystick*> m_Joysticks;
    bool m_Left = false, m_Right = false, m_Up = false, m_Down = false;
    bool m_FocusLost = false;
    bool m_Minimised = false;
};

} // namespace hh::app
