// The settings window and the debug window's access-code popup at a landscape and a portrait size, in every
// language the layer ships: each label fits its rectangle, so no title loses its last word.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/UiResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/core/QuorvelManager.h"
#include "services/i18n/I18nManager.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/SettingsWindow.h"
#include "support/OffscreenFixture.h"
#include "support/ServicesUiScene.h"
#include "support/UiRenderFixture.h"
#include "support/UiScreenBoxes.h"

namespace hh::test {
namespace {

// Runs its test once for each screen size from UiScreenSizes(). SetUp builds the renderer, then
// the resources that draw with it, then a booted scene of the same size.
class SettingsWindowFitTest : public OffscreenFixture, public ::testing::WithParamInterface<UiScreenSize> {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        // A fatal failure inside Open only leaves Open itself. The wrapper makes SetUp return too,
        // before the next line dereferences the renderer.
        ASSERT_NO_FATAL_FAILURE(Open(GetParam().size, 4));
        m_Resources = std::make_unique<UiResources>(*m_Renderer, HH_TEST_ASSETS);
        m_Scene = std::make_unique<ServicesUiScene>(glm::vec2(GetParam().size));
        m_Scene->Boot();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the scene, the resources built on the
        // renderer, then the base fixture.
        m_Scene.reset();
        m_Resources.reset();
        OffscreenFixture::TearDown();
    }

    /// Every shown label under the object fits; returns how many were checked.
    int LabelsFit(const GameObject& root) {
        // The factor is read from the settings window's canvas for either root, the debug popup
        // included, and is 1 without a canvas.
        const Canvas* canvas = m_Scene->Window().Owner().GetComponent<Canvas>();
        return ExpectLabelsFit(root, *m_Resources, canvas ? canvas->ScaleFactor() : 1.0f);
    }

    std::unique_ptr<UiResources> m_Resources;
    std::unique_ptr<ServicesUiScene> m_Scene;
};

TEST_P(SettingsWindowFitTest, EveryLabelFitsInEveryLanguage) {
    services::I18nManager& i18n = *services::QuorvelManager::instance()->i18nManager;
    for (const char* code : {"EN", "FR", "DE", "ES", "IT", "PT"}) {
        SCOPED_TRACE(code);
        i18n.SetLanguage(code);
        // Had the code been refused, the pass would measure the previous language again under the
        // wrong trace.
        ASSERT_EQ(i18n.GetLanguage(), code);
        services::SettingsWindow& window = m_Scene->Window();
        window.Show();
        m_Scene->Tick();
        const Text* title = window.Owner().Find("Panel/Header/Title")->GetComponent<Text>();
        // Proves that the labels took the new language before their widths are judged.
        EXPECT_EQ(title->GetText(), i18n.GetString("SETTINGS_TITLE"));
        // The minimum count keeps a walk that finds no shown label from passing.
        EXPECT_GE(LabelsFit(window.Owner()), 3) << "the main panel: title, privacy, language";
        m_Scene->Click(window.bLang->Owner());
        m_Scene->Tick();
        EXPECT_GE(LabelsFit(window.Owner()), 2) << "the language list";
        services::SettingsDebugWindow& debug = m_Scene->Debug();
        debug.Show();
        m_Scene->Tick();
        EXPECT_GE(LabelsFit(*debug.pwdPopup), 4) << "the access-code popup";
        // Both windows close so that the next language starts from a fresh Show.
        debug.Hide();
        window.Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsWindowFitTest, UiScreenSizes(), UiScreenSizeName);

} // namespace
} // namespace hh::test
