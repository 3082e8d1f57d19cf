/*
 * Feeds hand-built SDL events to SdlInput and checks the engine events that come out, without
 * opening a window or a device. The builders return a zeroed SDL_Event with a few fields set, and
 * Translate runs it through SdlInput with a fixed window and drawable size. SdlInput keeps state
 * between calls, such as which finger holds which pointer id and where the left stick's other axis
 * stands, so the order of events within a test matters.
 */
#include <cstring>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/platform/SdlInput.h"

namespace hh {
namespace {

// A high-DPI window: 640x360 window units over a 1280x720 drawable.
constexpr glm::ivec2 kWindow{640, 360};
// Twice the window in both directions, so a mouse position left in window units shows up as half
// the expected value.
constexpr glm::ivec2 kDrawable{1280, 720};

// Collects into a fresh vector, so what a test sees stems from this one event, while input carries
// its state on to the next call.
std::vector<InputEvent> Translate(SdlInput& input, const SDL_Event& event) {
    std::vector<InputEvent> out;
    input.Translate(event, kWindow, kDrawable, out);
    return out;
}

// The which field is the id of the mouse; SDL_TOUCH_MOUSEID there marks an event that SDL derived
// from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e;
    // SDL_Event is a union, so clearing all of it leaves no stray values in the fields a test does
    // not set.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions from 0 to 1, unlike mouse positions, which are in window
// units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_CONTROLLERAXISMOTION;
    // The stick test expects this pad id back in the gamepad field.
    e.caxis.which = 3;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST(SdlInput, MouseIsPointerZeroInDrawablePixels) {
    SdlInput input;
    auto down = Translate(input, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputType::PointerDown);
    EXPECT_EQ(down[0].pointer, 0);
    // SDL numbers the right button 3, so the engine's 1 shows that the number is mapped and not
    // passed through.
    EXPECT_EQ(down[0].button, 1);
    // 100 * 1280 / 640 = 200 and 50 * 720 / 360 = 100.
    EXPECT_EQ(down[0].position, glm::vec2(200, 100));
    EXPECT_TRUE(Translate(input, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)).empty())
        << "mouse events SDL makes up from touches are dropped";
}

TEST(SdlInput, FingersGetSmallStableIds) {
    SdlInput input;
    auto a = Translate(input, Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    auto b = Translate(input, Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    // Finger ids start at 1 because 0 is the mouse, and they follow the order of touching down,
    // not the size of SDL's ids.
    EXPECT_EQ(a[0].pointer, 1);
    EXPECT_EQ(b[0].pointer, 2);
    // Fractions scale by the drawable: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ(a[0].position, glm::vec2(640, 180));
    auto move = Translate(input, Finger(SDL_FINGERMOTION, 77, 0.2f, 0.2f));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, InputType::PointerMove);
    EXPECT_EQ(move[0].pointer, 2);
    // The first finger lifts while the second stays down, which leaves a gap at 1 in the ids.
    auto up = Translate(input, Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputType::PointerUp);
    EXPECT_EQ(up[0].pointer, 1);
    // The freed slot goes to the next finger down.
    EXPECT_EQ(Translate(input, Finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f))[0].pointer, 1);
    // A finger that was never seen going down holds no id, so its motion has no pointer to report.
    EXPECT_TRUE(Translate(input, Finger(SDL_FINGERMOTION, 12345, 0.0f, 0.0f)).empty()) << "unknown finger";
}

TEST(SdlInput, KeysMapToTheGameKeys) {
    // Both Enter keys give the same Key, and F5 shows that a key without a mapping becomes
    // Unknown.
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_a, Key::A},          {SDLK_z, Key::Z},           {SDLK_w, Key::W},         {SDLK_LEFT, Key::Left},
        {SDLK_UP, Key::Up},        {SDLK_SPACE, Key::Space},   {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
        {SDLK_HOME, Key::Home},    {SDLK_END, Key::End},       {SDLK_TAB, Key::Tab},     {SDLK_F5, Key::Unknown},
    };
    for (const auto& [sdl, key] : cases)
        EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);

    SdlInput input;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    // SDL reports a held key as further SDL_KEYDOWN events; the flag has to survive so that a
    // receiver can tell them from the first press.
    e.key.repeat = 1;
    auto out = Translate(input, e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, Key::D);
    EXPECT_TRUE(out[0].repeat);
}

TEST(SdlInput, ShiftRidesOnKeyEvents) {
    // Either shift key sets the flag. The last case adds Num Lock, so comparing the modifiers for
    // equality would not do; the shift bits have to be tested on their own.
    const std::pair<Uint16, bool> cases[] = {
        {KMOD_NONE, false}, {KMOD_LSHIFT, true}, {KMOD_RSHIFT, true}, {KMOD_LCTRL, false},
        {KMOD_LSHIFT | KMOD_NUM, true},
    };
    SdlInput input;
    for (const auto& [mod, shift] : cases) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_TAB;
        e.key.keysym.mod = mod;
        auto out = Translate(input, e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].shift, shift) << "modifiers " << mod;
    }
}

TEST(SdlInput, GamepadButtonsArriveWithTheirPad) {
    const std::pair<Uint8, GamepadButton> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    };
    SdlInput input;
    for (const auto& [sdl, button] : cases)
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e;
            std::memset(&e, 0, sizeof e);
            e.type = type;
            e.cbutton.which = 3;
            e.cbutton.button = sdl;
            auto out = Translate(input, e);
            ASSERT_EQ(out.size(), 1u) << "button " << int(sdl);
            EXPECT_EQ(out[0].type, type == SDL_CONTROLLERBUTTONDOWN ? InputType::GamepadButtonDown
                                                                    : InputType::GamepadButtonUp);
            EXPECT_EQ(out[0].padButton, button) << "button " << int(sdl);
            EXPECT_EQ(out[0].gamepad, 3);
        }

    SDL_Event guide;
    std::memset(&guide, 0, sizeof guide);
    guide.type = SDL_CONTROLLERBUTTONDOWN;
    guide.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
    EXPECT_TRUE(Translate(input, guide).empty()) << "a button the game does not read";
}

TEST(SdlInput, TextArrivesAsUtf8) {
    SdlInput input;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    // Five bytes for three characters, which must come through byte for byte.
    std::strcpy(e.text.text, "\xC3\xA9t\xC3\xA9");
    auto out = Translate(input, e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputType::Text);
    EXPECT_EQ(out[0].text, "\xC3\xA9t\xC3\xA9");
}

TEST(SdlInput, LeftStickReportsBothAxesForwardPositive) {
    SdlInput input;
    // SDL sends one axis per event, so X has to be remembered until the Y event arrives. Only the
    // second call, which must report both, is checked.
    Translate(input, Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // SDL's stick Y grows downwards, so fully up is -32768 and the sign has to flip to make
    // forward positive.
    auto out = Translate(input, Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputType::GamepadStick);
    EXPECT_EQ(out[0].gamepad, 3);
    // A full diagonal of about (1, 1) has length 1.414; brought back to length 1 each part is
    // about 0.707, which is why the bounds are 0.6 and not close to 1.
    EXPECT_GT(out[0].stick.x, 0.6f);
    EXPECT_GT(out[0].stick.y, 0.6f) << "pushed up is forward";
    EXPECT_LE(glm::length(out[0].stick), 1.0f + 1e-5f);
    EXPECT_TRUE(Translate(input, Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1000)).empty());
}

TEST(SdlInput, StickDeadZoneRescales) {
    // The length of (0.1, 0.1) is about 0.141, under the dead zone of 0.2, so the result is
    // exactly zero.
    EXPECT_EQ(ApplyStickDeadZone({0.1f, 0.1f}, 0.2f), glm::vec2(0.0f));
    // (0.6 - 0.2) / (1 - 0.2) = 0.5. The output grows from zero at the rim of the dead zone
    // instead of jumping to 0.2 there, and full deflection still gives 1.
    EXPECT_NEAR(ApplyStickDeadZone({0.6f, 0.0f}, 0.2f).x, 0.5f, 1e-5f);
    EXPECT_NEAR(ApplyStickDeadZone({1.0f, 0.0f}, 0.2f).x, 1.0f, 1e-5f);
    // The input has length 1.414, and the result must not exceed the length of a straight push.
    glm::vec2 diagonal = ApplyStickDeadZone({1.0f, 1.0f}, 0.2f);
    EXPECT_NEAR(glm::length(diagonal), 1.0f, 1e-5f);
}

TEST(SdlInput, WindowEventsBecomePauseNotifications) {
    // Hidden and shown fold into minimised and restored, so a receiver handles a window that goes
    // out of sight in one way.
    const std::pair<Uint8, InputType> cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, InputType::FocusLost},
        {SDL_WINDOWEVENT_FOCUS_GAINED, InputType::FocusGained},
        {SDL_WINDOWEVENT_MINIMIZED, InputType::Minimised},
        {SDL_WINDOWEVENT_RESTORED, InputType::Restored},
        {SDL_WINDOWEVENT_HIDDEN, InputType::Minimised},
        {SDL_WINDOWEVENT_SHOWN, InputType::Restored},
        {SDL_WINDOWEVENT_SIZE_CHANGED, InputType::Resized},
    };
    SdlInput input;
    for (const auto& [sdl, type] : cases) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = sdl;
        auto out = Translate(input, e);
        ASSERT_EQ(out.size(), 1u) << int(sdl);
        EXPECT_EQ(out[0].type, type) << int(sdl);
    }
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    // at() throws on an empty vector, which gtest reports as a failure, where [] would read out of
    // bounds.
    EXPECT_EQ(Translate(input, quit).at(0).type, InputType::Quit);
}

} // namespace
} // namespace hh
