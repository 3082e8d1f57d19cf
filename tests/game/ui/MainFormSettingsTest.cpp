/*
 * Loads the main form's layout into a booted services scene and clicks its settings button,
 * checking that the window shown is the scene's own; component types are registered before the
 * layout is loaded and instantiated.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/JoystickJson.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/GameUiComponents.h"
#include "services/ui/SettingsWindow.h"
#include "support/ServicesUiScene.h"

namespace hh::game::test {
namespace {

TEST(MainFormSettings, TheSettingsButtonOpensThePublishersSettingsWindow) {
    hh::test::ServicesUiScene scene;
    scene.Boot();
    World& world = scene.GetWorld();
    RegisterUiComponents(world.Registry());
    RegisterJoystick(world.Registry());
    RegisterGameUiComponents(world.Registry());
    Result<ObjectTemplate> form = ObjectTemplate::Load(HH_TEST_ASSETS "/GameMain/UI/UIForms/MainForm.json");
    ASSERT_TRUE(form) << form.ErrorMessage();
    Result<GameObject*> shown = form->Instantiate(world);
    ASSERT_TRUE(shown) << shown.ErrorMessage();
    scene.Tick();
    const GameObject* button = (*shown)->Find("TopBar/SettingsButton");
    ASSERT_NE(button, nullptr);
    // Checked before the click, so a window that was already open cannot make the final
    // expectation pass.
    ASSERT_FALSE(scene.Window().IsShown());
    scene.Click(*button);
    EXPECT_TRUE(scene.Window().IsShown());
}

} // namespace
} // namespace hh::game::test
