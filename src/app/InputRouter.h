#pragma once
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
/// them), keys to the focused field or as movement axes, the gamepad's stick to the same axes, and focus changes as
/// pause notifications.
class InputRouter {
public:
    InputRouter(World& world, UiEventSystem& ui) : m_World(world), m_Ui(ui) {}

    /// Handles a frame's events; returns false when the player asked to quit.
    bool Route(const std::vector<InputEvent>& events);

private:
    void RefreshJoysticks();
    void OnKey(const InputEvent& event, bool down);
    void PressPrimary();
    void PushKeyboardAxes();

    World& m_World;
    UiEventSystem& m_Ui;
    std::vector<Joystick*> m_Joysticks;
    bool m_Left = false, m_Right = false, m_Up = false, m_Down = false;
};

} // namespace hh::app
