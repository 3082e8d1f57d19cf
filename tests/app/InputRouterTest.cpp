/*
 * Feeds hand-made input events to the router over a small UI scene and checks what comes out:
 * joystick axes, button clicks, focus, pause notifications, and the back and menu actions. The
 * base fixture holds a button and a joystick that share one event system, and the derived one adds
 * two more buttons and a router of its own. Events in one Route call are handled as one batch, and
 * focus, held keys and the click counters carry over between calls, so the order of steps within a
 * test matters.
 */
#include "app/InputRouter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/kits/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTestScene.h"

namespace hh::app {
namespace {

// The pointer id is fixed at 1, so a down, its moves and its up belong to the same press.
// Positions are screen pixels with y down.
InputEvent Pointer(InputType type, glm::vec2 at) {
    InputEvent e;
    e.type = type;
    e.pointer = 1;
    e.position = at;
    return e;
}

InputEvent KeyEvent(InputType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

InputEvent Pad(GamepadButton button, bool down = true) {
    InputEvent e;
    e.type = down ? InputType::GamepadButtonDown : InputType::GamepadButtonUp;
    e.gamepad = 0;
    e.padButton = button;
    return e;
}

InputEvent Tab(bool shift = false) {
    InputEvent e = KeyEvent(InputType::KeyDown, Key::Tab);
    e.shift = shift;
    return e;
}

struct RouterFixture : ::testing::Test {
    // Screen 1000x500, y down; the button covers canvas (0,0)-(200,100), so screen x 0..200, y 400..500.
    test::UiTestScene scene;
    Button* button = nullptr;
    Joystick* joystick = nullptr;
    int clicks = 0;

    void SetUp() override {
        GameObject& canvas = scene.AddCanvas("Canvas");
        button = &scene.AddWidget<Button>(canvas, "Train", {0, 0}, {200, 100});
        button->OnClick().AddListener([this] { ++clicks; });
        joystick = &scene.world.CreateObject("Stick").AddComponent<Joystick>();
        // The joystick asks the event system whether a pointer lies over the UI, which is what
        // lets a press on the button leave the stick idle.
        joystick->SetUiHitTest([this](int id) { return scene.events.IsPointerOverUi(id); });
        scene.world.Tick(0.0f);
        // Pointer tests rely on the button's place on screen, so the layout is brought up to date
        // before any event is routed.
        scene.events.UpdateLayout();
    }
};

TEST_F(RouterFixture, APressOnTheUiNeverStartsTheJoystick) {
    InputRouter router(scene.world, scene.events);
    // Screen (100, 450) is canvas (100, 50), the middle of the button, and the move to x 180 stays
    // inside its 200 units. The release that follows ends pointer 1 before the same id presses
    // again on open ground.
    router.Route({Pointer(InputType::PointerDown, {100, 450}), Pointer(InputType::PointerMove, {180, 450})});
    EXPECT_FALSE(joystick->IsActive());
    router.Route({Pointer(InputType::PointerUp, {100, 450})});
    router.Route({Pointer(InputType::PointerDown, {600, 200}), Pointer(InputType::PointerMove, {700, 200})});
    EXPECT_TRUE(joystick->IsActive());
    EXPECT_GT(joystick->Horizontal(), 0.5f);
}

/// Hears the world's pause notifications.
struct PauseListener : Behaviour {
    std::vector<bool>* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->push_back(paused); }
};

InputEvent Window(InputType type) {
    InputEvent e;
    e.type = type;
    return e;
}

TEST_F(RouterFixture, TheGamePausesWhileTheWindowIsInTheBackgroundAndHearsEachChangeOnce) {
    std::vector<bool> heard;
    scene.world.CreateObject("Listener").AddComponent<PauseListener>().heard = &heard;
    scene.world.Tick(0.0f);
    InputRouter router(scene.world, scene.events);
    struct Step {
        InputType event;
        bool paused;
    };
    // Minimising takes the focus too; the game resumes once both are back, in either order.
    const Step steps[] = {{InputType::FocusLost, true},   {InputType::FocusGained, false},
                          {InputType::FocusLost, true},   {InputType::Minimised, true},
                          {InputType::FocusGained, true}, {InputType::Restored, false},
                          {InputType::Minimised, true},   {InputType::Restored, false},
                          {InputType::Restored, false}};
    // Built from the changes alone, starting from not paused. The nine steps give six entries,
    // true and false in turn: minimising while unfocused, regaining focus while minimised and a
    // second restore add none.
    std::vector<bool> expected;
    bool was = false;
    for (const Step& step : steps) {
        router.Route({Window(step.event)});
        EXPECT_EQ(router.Paused(), step.paused) << "after event " << static_cast<int>(step.event);
        if (step.paused != was)
            expected.push_back(step.paused);
        was = step.paused;
    }
    EXPECT_EQ(heard, expected) << "one notification per change";
}

TEST_F(RouterFixture, KeysSteerAndSpacePressesTheFocusedButton) {
    InputRouter router(scene.world, scene.events);
    router.Route({KeyEvent(InputType::KeyDown, Key::W), KeyEvent(InputType::KeyDown, Key::Left)});
    // W and Left together point to (-1, 1), which is normalised, so the vertical axis reads about
    // 0.707 rather than 1.
    EXPECT_FLOAT_EQ(joystick->Vertical(), glm::normalize(glm::vec2(-1, 1)).y);
    EXPECT_LT(joystick->Horizontal(), 0.0f);
    router.Route({KeyEvent(InputType::KeyUp, Key::W), KeyEvent(InputType::KeyUp, Key::Left)});
    EXPECT_EQ(joystick->Horizontal(), 0.0f);

    router.Route({KeyEvent(InputType::KeyDown, Key::Space)});
    EXPECT_EQ(clicks, 0) << "nothing is focused yet";
    // The click both presses the button, making one, and leaves it selected, so Space and Enter in
    // the next batch add one each and reach three.
    router.Route({Pointer(InputType::PointerDown, {100, 450}), Pointer(InputType::PointerUp, {100, 450})});
    EXPECT_EQ(clicks, 1);
    router.Route({KeyEvent(InputType::KeyDown, Key::Space), KeyEvent(InputType::KeyDown, Key::Enter)});
    EXPECT_EQ(clicks, 3);
    InputEvent quit;
    quit.type = InputType::Quit;
    // Route returns false once a quit event is in the batch.
    EXPECT_FALSE(router.Route({quit}));
}

/// The fixture's "Train" button with "Shop" to its right and "Menu" above it; the router's back and menu actions
/// counted.
struct NavRouterFixture : RouterFixture {
    Button* shop = nullptr;
    Button* menu = nullptr;
    int shopClicks = 0;
    int backs = 0;
    int menus = 0;
    std::unique_ptr<InputRouter> router;

    void SetUp() override {
        // The base set-up creates the canvas that is looked up next, so it has to run first.
        RouterFixture::SetUp();
        GameObject& canvas = *scene.world.Find("Canvas");
        shop = &scene.AddWidget<Button>(canvas, "Shop", {300, 0}, {200, 100});
        menu = &scene.AddWidget<Button>(canvas, "Menu", {0, 300}, {200, 100});
        shop->OnClick().AddListener([this] { ++shopClicks; });
        router = std::make_unique<InputRouter>(scene.world, scene.events);
        router->SetBackAction([this] { ++backs; });
        router->SetMenuAction([this] { ++menus; });
    }

    // Gives the name of the selected control's object, or "nothing" when no control is selected,
    // so that expectations can compare plain text.
    std::string Focused() const {
        const Selectable* selected = scene.events.CurrentSelected();
        return selected ? selected->Owner().Name() : "nothing";
    }
};

TEST_F(NavRouterFixture, TabShoulderAndDpadMoveFocusInTheirOrder) {
    struct Step {
        InputEvent event;
        const char* focused;
    };
    // Each step starts from the focus the step before left, so inserting one shifts the rest. Tab
    // goes Menu, Train, Shop and wraps to Menu; with shift it wraps back to Shop. The d-pad moves
    // by position and stays put when nothing lies that way, as with the second Up on Menu.
    // Releasing a d-pad button moves nothing, and the shoulders step like Tab and shift-Tab.
    const Step steps[] = {
        {Tab(), "Menu"},                               {Tab(), "Train"},
        {Tab(), "Shop"},                               {Tab(), "Menu"},
        {Tab(true), "Shop"},                           {Pad(GamepadButton::DpadLeft), "Train"},
        {Pad(GamepadButton::DpadUp), "Menu"},          {Pad(GamepadButton::DpadUp), "Menu"},
        {Pad(GamepadButton::DpadDown, false), "Menu"}, {Pad(GamepadButton::RightShoulder), "Train"},
        {Pad(GamepadButton::LeftShoulder), "Menu"},
    };
    int index = 0;
    for (const Step& s : steps) {
        router->Route({s.event});
        EXPECT_EQ(Focused(), s.focused) << "step " << index++;
        EXPECT_TRUE(scene.events.FocusVisible());
    }
}

TEST_F(NavRouterFixture, ArrowsAndWasdKeepWalkingWhileAControlHasFocus) {
    router->Route({Tab(), Tab()});
    ASSERT_EQ(Focused(), "Train");
    router->Route({KeyEvent(InputType::KeyDown, Key::Right), KeyEvent(InputType::KeyDown, Key::W)});
    EXPECT_GT(joystick->Horizontal(), 0.0f);
    EXPECT_GT(joystick->Vertical(), 0.0f);
    EXPECT_EQ(Focused(), "Train") << "arrows do not move UI focus";
}

TEST_F(NavRouterFixture, PressesComeOncePerPressAndNeverFromKeyRepeat) {
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        int clicks;
    };
    // A key-down marked as a repeat stands for a key kept held, so one real Enter and two repeats
    // must count as a single click, while two unmarked Space presses count as two.
    InputEvent held = KeyEvent(InputType::KeyDown, Key::Enter);
    held.repeat = true;
    const Case cases[] = {
        {"A", {Pad(GamepadButton::A)}, 1},
        {"A released", {Pad(GamepadButton::A, false)}, 0},
        {"Enter held", {KeyEvent(InputType::KeyDown, Key::Enter), held, held}, 1},
        {"Space released", {KeyEvent(InputType::KeyUp, Key::Space)}, 0},
        {"Space twice", {KeyEvent(InputType::KeyDown, Key::Space), KeyEvent(InputType::KeyDown, Key::Space)}, 2},
    };
    for (const Case& c : cases) {
        // Clearing the selection makes each case start alike: three Tabs then go Menu, Train,
        // Shop. The count is reset only after that, just before the events under test.
        scene.events.SetSelected(nullptr);
        router->Route({Tab(), Tab(), Tab()});
        ASSERT_EQ(Focused(), "Shop") << c.name;
        shopClicks = 0;
        router->Route(c.events);
        EXPECT_EQ(shopClicks, c.clicks) << c.name;
    }
    scene.events.SetSelected(nullptr);
    shopClicks = 0;
    router->Route({Pad(GamepadButton::A)});
    EXPECT_EQ(Focused(), "Menu") << "A with nothing focused only focuses";
    EXPECT_EQ(clicks + shopClicks, 0);
}

TEST_F(NavRouterFixture, BackDropsVisibleFocusFirstThenRunsTheBackAction) {
    struct Case {
        const char* name;
        std::vector<InputEvent> before;
        InputEvent back;
        int backs;
    };
    // A click selects the button without showing focus, so B after a click runs the back action at
    // once, whereas after Tab the first back press is spent on dropping the focus. Either way
    // nothing stays selected.
    const Case cases[] = {
        {"Escape with focus", {Tab()}, KeyEvent(InputType::KeyDown, Key::Escape), 0},
        {"B with focus", {Tab()}, Pad(GamepadButton::B), 0},
        {"Escape with nothing", {}, KeyEvent(InputType::KeyDown, Key::Escape), 1},
        {"B after a click", {Pointer(InputType::PointerDown, {100, 450}), Pointer(InputType::PointerUp, {100, 450})},
         Pad(GamepadButton::B), 1},
    };
    for (const Case& c : cases) {
        scene.events.SetSelected(nullptr);
        backs = 0;
        router->Route(c.before);
        router->Route({c.back});
        EXPECT_EQ(backs, c.backs) << c.name;
        EXPECT_EQ(Focused(), "nothing") << c.name;
    }
    router->Route({Pad(GamepadButton::Start)});
    EXPECT_EQ(menus, 1);
    // The count of one is left over from the last case in the table, which reset it and then went
    // back once; reordering the cases changes this number.
    EXPECT_EQ(backs, 1) << "Start is not back";
}

TEST_F(NavRouterFixture, TabLeavesATextFieldItWasTypingIn) {
    GameObject& canvas = *scene.world.Find("Canvas");
    auto& field = scene.AddWidget<InputField>(canvas, "Name", {600, 300}, {300, 100});
    // The field sits at Menu's height, to its right, so the second Tab reaches it before Train.
    router->Route({Tab(), Tab()});
    ASSERT_EQ(Focused(), "Name");
    ASSERT_TRUE(field.IsFocused());
    router->Route({KeyEvent(InputType::KeyDown, Key::W)});
    EXPECT_EQ(joystick->Vertical(), 0.0f) << "typing does not walk";
    router->Route({Tab()});
    EXPECT_EQ(Focused(), "Train");
    EXPECT_FALSE(field.IsFocused());
}

} // namespace
} // namespace hh::app
