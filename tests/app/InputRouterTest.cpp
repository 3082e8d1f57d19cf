#include "app/InputRouter.h"

#include <gtest/gtest.h>

#include "engine/kits/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestScene.h"

namespace hh::app {
namespace {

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
        joystick->SetUiHitTest([this](int id) { return scene.events.IsPointerOverUi(id); });
        scene.world.Tick(0.0f);
        scene.events.UpdateLayout();
    }
};

TEST_F(RouterFixture, APressOnTheUiNeverStartsTheJoystick) {
    InputRouter router(scene.world, scene.events);
    router.Route({Pointer(InputType::PointerDown, {100, 450}), Pointer(InputType::PointerMove, {180, 450})});
    EXPECT_FALSE(joystick->IsActive());
    router.Route({Pointer(InputType::PointerUp, {100, 450})});
    router.Route({Pointer(InputType::PointerDown, {600, 200}), Pointer(InputType::PointerMove, {700, 200})});
    EXPECT_TRUE(joystick->IsActive());
    EXPECT_GT(joystick->Horizontal(), 0.5f);
}

TEST_F(RouterFixture, KeysSteerAndSpacePressesTheFocusedButton) {
    InputRouter router(scene.world, scene.events);
    router.Route({KeyEvent(InputType::KeyDown, Key::W), KeyEvent(InputType::KeyDown, Key::Left)});
    EXPECT_FLOAT_EQ(joystick->Vertical(), glm::normalize(glm::vec2(-1, 1)).y);
    EXPECT_LT(joystick->Horizontal(), 0.0f);
    router.Route({KeyEvent(InputType::KeyUp, Key::W), KeyEvent(InputType::KeyUp, Key::Left)});
    EXPECT_EQ(joystick->Horizontal(), 0.0f);

    router.Route({KeyEvent(InputType::KeyDown, Key::Space)});
    EXPECT_EQ(clicks, 0) << "nothing is focused yet";
    router.Route({Pointer(InputType::PointerDown, {100, 450}), Pointer(InputType::PointerUp, {100, 450})});
    EXPECT_EQ(clicks, 1);
    router.Route({KeyEvent(InputType::KeyDown, Key::Space), KeyEvent(InputType::KeyDown, Key::Enter)});
    EXPECT_EQ(clicks, 3);
    InputEvent quit;
    quit.type = InputType::Quit;
    EXPECT_FALSE(router.Route({quit}));
}

} // namespace
} // namespace hh::app
