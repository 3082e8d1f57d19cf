/*
 * Turns a frame's platform events into UI calls, joystick input and pause notifications. Route
 * refreshes the joystick list once, then handles the events in the order they came. Pointers reach
 * the UI before the joysticks, and keys go either to a focused text field or into four
 * held-direction flags that are pushed to the joysticks as axes. Back requests from Escape and the
 * gamepad share one chain of takers, and two window flags combine into a single paused state.
 */
#include "app/InputRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/Joystick.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiEventSystem.h"

namespace hh::app {

void InputRouter::RefreshJoysticks() {
    // Joysticks come and go with forms and levels: look them up afresh each frame so no pointer outlives its object.
    m_Joysticks.clear();
    for (GameObject* root : m_World.Roots())
        root->GetComponentsInChildren<Joystick>(m_Joysticks);
}

bool InputRouter::Route(const std::vector<InputEvent>& events) {
    // Comes before the loop because the pointer, stick and key cases all walk this list.
    RefreshJoysticks();
    bool keepRunning = true;
    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputType::PointerDown:
            m_Ui.PointerDown(e.pointer, e.position);
            // The UI must have seen the press first, as its answer about this pointer decides
            // whether the joysticks get it.
            for (Joystick* joystick : m_Joysticks)
                if (!m_Ui.IsPointerOverUi(e.pointer))
                    joystick->PointerDown(e.pointer, e.position);
            break;
        case InputType::PointerMove:
            m_Ui.PointerMove(e.pointer, e.position);
            // Moves and releases skip the over-UI test that presses get, so a stick pressed in the
            // open still hears its finger let go above a widget.
            for (Joystick* joystick : m_Joysticks)
                joystick->PointerMove(e.pointer, e.position);
            break;
        case InputType::PointerUp:
            m_Ui.PointerUp(e.pointer, e.position);
            for (Joystick* joystick : m_Joysticks)
                joystick->PointerUp(e.pointer, e.position);
            break;
        case InputType::Wheel: m_Ui.Scroll(e.pointer, e.wheel); break;
        case InputType::Text: m_Ui.TextInput(e.text); break;
        case InputType::KeyDown: OnKey(e, true); break;
        case InputType::KeyUp: OnKey(e, false); break;
        case InputType::GamepadStick:
            for (Joystick* joystick : m_Joysticks)
                joystick->SetGamepadAxes(e.stick.x, e.stick.y);
            break;
        case InputType::FocusLost: SetBackground(m_FocusLost, true); break;
        case InputType::FocusGained: SetBackground(m_FocusLost, false); break;
        case InputType::Minimised: SetBackground(m_Minimised, true); break;
        case InputType::Restored: SetBackground(m_Minimised, false); break;
        case InputType::Resized: m_Ui.SetScreenSize(glm::vec2(e.size)); break;
        // Ends the program but not the loop: events after it in the same frame are still handled.
        case InputType::Quit: keepRunning = false; break;
        case InputType::GamepadButtonDown: OnGamepadButton(e.padButton); break;
        case InputType::GamepadButtonUp:
        case InputType::GamepadAdded:
        case InputType::GamepadRemoved: break;
        }
    }
    return keepRunning;
}

void InputRouter::OnKey(const InputEvent& e, bool down) {
    // A focused text field takes editing keys; everything else steers or presses.
    const bool editing = dynamic_cast<InputField*>(m_Ui.CurrentSelected()) != nullptr;
    // Only presses are diverted to the field. Releases go on to the switch below, so a direction
    // held when the field took the focus is still cleared: hold D, click into the field, let go of
    // D, and m_Right becomes false.
    if (down && editing) {
        switch (e.key) {
        case Key::Tab: m_Ui.FocusNext(e.shift); return;
        case Key::Backspace: m_Ui.KeyDown(UiKey::Backspace); return;
        case Key::Delete: m_Ui.KeyDown(UiKey::Delete); return;
        case Key::Left: m_Ui.KeyDown(UiKey::Left); return;
        case Key::Right: m_Ui.KeyDown(UiKey::Right); return;
        case Key::Home: m_Ui.KeyDown(UiKey::Home); return;
        case Key::End: m_Ui.KeyDown(UiKey::End); return;
        case Key::Enter: m_Ui.KeyDown(UiKey::Enter); return;
        // Drops the field's selection and stops there, so this press never reaches Back.
        case Key::Escape: m_Ui.SetSelected(nullptr); return;
        default: return; // letters arrive as text
        }
    }
    switch (e.key) {
    case Key::A: case Key::Left: m_Left = down; break;
    case Key::D: case Key::Right: m_Right = down; break;
    case Key::W: case Key::Up: m_Up = down; break;
    case Key::S: case Key::Down: m_Down = down; break;
    case Key::Tab:
        if (down)
            m_Ui.FocusNext(e.shift); // a held Tab keeps stepping, as in any form
        return;
    case Key::Space:
    case Key::Enter:
        if (down && !e.repeat) // a held key presses once
            m_Ui.Submit();
        return;
    case Key::Escape:
        if (down && !e.repeat)
            Back();
        return;
    default: return;
    }
    // Reached by the direction keys alone; every other case has returned. Releases come here too,
    // which is what brings the axes back to zero.
    PushKeyboardAxes();
}

// Route calls this for button presses only, so letting go of a button does nothing.
void InputRouter::OnGamepadButton(GamepadButton button) {
    switch (button) {
    case GamepadButton::A: m_Ui.Submit(); break;
    case GamepadButton::B: Back(); break;
    case GamepadButton::Start:
        if (m_MenuAction)
            m_MenuAction();
        break;
    case GamepadButton::DpadUp: m_Ui.Navigate(NavDirection::Up); break;
    case GamepadButton::DpadDown: m_Ui.Navigate(NavDirection::Down); break;
    case GamepadButton::DpadLeft: m_Ui.Navigate(NavDirection::Left); break;
    case GamepadButton::DpadRight: m_Ui.Navigate(NavDirection::Right); break;
    // True steps the same way as Shift+Tab, which passes its shift state to the same call.
    case GamepadButton::LeftShoulder: m_Ui.FocusNext(true); break;
    case GamepadButton::RightShoulder: m_Ui.FocusNext(false); break;
    case GamepadButton::X:
    case GamepadButton::Y:
    case GamepadButton::Back:
    case GamepadButton::Unknown: break;
    }
}

void InputRouter::Back() {
    // An owner that is set may still decline by returning false, and the press then moves on to
    // the focus and last to the back action.
    if (m_ScreenOwnerBack && m_ScreenOwnerBack())
        return;
    // Focus the player can see goes first; a pointer's selection or a covered one is invisible, so it does not count.
    if (m_Ui.ClearFocus())
        return;
    if (m_BackAction)
        m_BackAction();
}

// The flag is one of the two members Paused() reads, so the old state must be taken before the
// write. Focus lost, then minimised, sends one pause; restored sends nothing while the focus is
// still away, and focus gained sends the resume.
void InputRouter::SetBackground(bool& flag, bool value) {
    // Minimising also takes the focus: the game resumes once both are back, and hears of each change once.
    const bool wasPaused = Paused();
    flag = value;
    if (Paused() != wasPaused)
        m_World.SendApplicationPause(Paused());
}

void InputRouter::PushKeyboardAxes() {
    // Opposite keys cancel out: left and right together give 0. Two neighbouring directions give 1
    // on both axes, with no scaling to unit length here.
    const float x = (m_Right ? 1.0f : 0.0f) - (m_Left ? 1.0f : 0.0f);
    const float y = (m_Up ? 1.0f : 0.0f) - (m_Down ? 1.0f : 0.0f);
    for (Joystick* joystick : m_Joysticks)
        joystick->SetKeyboardAxes(x, y);
}

} // namespace hh::app
