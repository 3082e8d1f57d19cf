/*
 * Renders the settings and debug windows to an offscreen image and counts pixels near an expected
 * colour at spots derived from the widgets' own rectangles. Shoot ticks the scene, collects the
 * interface into an otherwise empty frame and draws it, so a test changes the window first and
 * shoots afterwards. The checks use a colour tolerance and a minimum count, so smoothed edges and
 * small shifts do not fail them.
 */
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/OffscreenFixture.h"
#include "engine/render/UiResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDrawer.h"
#include "services/data/QuorvelDataManager.h"
#include "services/i18n/LangSelector.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/SettingsWindow.h"
#include "support/ServicesUiScene.h"

namespace hh::test {
namespace {

/// The layer's windows drawn offscreen at 1280x720 over a plain backdrop; each picture is also written to
/// <temp>/haulhero-windows/ so a person can look at it.
class SettingsWindowsRenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        // Stops SetUp when opening the renderer fails fatally; the next line dereferences that
        // renderer.
        ASSERT_NO_FATAL_FAILURE(Open({1280, 720}, 4));
        m_Resources = std::make_unique<UiResources>(*m_Renderer, HH_TEST_ASSETS);
        m_Drawer = std::make_unique<UiDrawer>(*m_Resources);
        m_Scene.Boot();
    }
    void TearDown() override {
        // Released in reverse order of creation: the drawer uses the resources, and the resources
        // use the renderer of the base fixture. Left to the destructors, both would go only after
        // the base TearDown.
        m_Drawer.reset();
        m_Resources.reset();
        OffscreenFixture::TearDown();
    }

    PixelImage Shoot(const std::string& name) {
        m_Scene.Tick();
        RenderFrame frame = EmptyFrame();
        // Equal colours for all three parts of the sky give a flat backdrop, so a counted pixel
        // comes from the window and not from a gradient.
        frame.sky.zenithColour = frame.sky.horizonColour = frame.sky.groundColour = glm::vec3(0.25f, 0.45f, 0.3f);
        frame.shadow.enabled = false;
        m_Drawer->Draw(m_Scene.GetWorld(), glm::vec2(m_Display->DrawableSize()), 0.0f, frame.overlay);
        PixelImage image = Draw(frame);
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "haulhero-windows" / (name + ".png");
        // A picture that cannot be written only loses its console line; the test goes on with the
        // image in memory.
        if (Status written = WritePng(file, image); written)
            std::cout << "[ picture  ] " << file.string() << "\n";
        return image;
    }

    /// Screen pixel at the centre of an object's rectangle.
    glm::ivec2 CentreOf(const GameObject& object) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre; the conversion
        // then drops the fraction of a pixel.
        const auto corners = ScreenCorners(*RectTransform::Of(object));
        return glm::ivec2((corners[0] + corners[2]) * 0.5f);
    }

    /// How many pixels of the box around the centre are close to the colour.
    static int CountNear(const PixelImage& image, glm::ivec2 centre, int half, glm::ivec3 colour) {
        // The box has 2 * half + 1 pixels per side, so a half of 10 covers 21 x 21 = 441. Nothing
        // here clamps it, so the caller has to choose a box inside the image.
        int count = 0;
        for (int y = centre.y - half; y <= centre.y + half; ++y)
            for (int x = centre.x - half; x <= centre.x + half; ++x) {
                const glm::u8vec4 p = image.At(x, y);
                // The differences of the three channels are added up and must stay below 40: a
                // pixel 10 off in each channel sums to 30 and counts, one 14 off sums to 42 and
                // does not.
                count += std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) < 40;
            }
        return count;
    }

    ServicesUiScene m_Scene;
    std::unique_ptr<UiResources> m_Resources;
    std::unique_ptr<UiDrawer> m_Drawer;
};

TEST_F(SettingsWindowsRenderTest, SettingsWindowShowsItsPanelFlagAndLanguageList) {
    // The counter may already hold errors from earlier tests, so the final check compares with
    // this value and not with zero.
    const int errors = Log::ErrorCount();
    services::SettingsWindow& window = m_Scene.Window();
    window.Show();
    const PixelImage main = Shoot("settings");
    EXPECT_GT(CountNear(main, CentreOf(*window.Owner().Find("Panel")) + glm::ivec2(180, 150), 10, {0xff, 0xf4, 0xe2}),
              300)
        << "the cream panel";
    // The blue fills only part of the flag, so 60 of the 41 x 41 = 1681 pixels are enough.
    EXPECT_GT(CountNear(main, CentreOf(window.iLang->Owner()), 20, {0x01, 0x21, 0x69}), 60) << "the English flag's blue";

    m_Scene.Click(window.bLang->Owner());
    const PixelImage list = Shoot("settings-languages");
    const glm::ivec2 french = CentreOf(window.langSelectors[1]->Owner());
    // The bands of the French flag stand side by side, so blue is looked for 20 pixels left of the
    // centre and red 20 pixels right of it.
    EXPECT_GT(CountNear(list, french + glm::ivec2(-20, 0), 6, {0x00, 0x55, 0xa4}), 20) << "the French flag's blue";
    EXPECT_GT(CountNear(list, french + glm::ivec2(20, 0), 6, {0xef, 0x41, 0x35}), 20) << "and its red";
    EXPECT_EQ(Log::ErrorCount(), errors) << "no sprite or font missing";
}

TEST_F(SettingsWindowsRenderTest, DebugWindowShowsARefusedCodeInRedThenItsSwitches) {
    m_Scene.Window().Show();
    services::SettingsDebugWindow& debug = m_Scene.Debug();
    debug.Show();
    m_Scene.Type(*debug.pwdInput, "wrong!!");
    m_Scene.Click(debug.bPwdOk->Owner());
    const PixelImage refused = Shoot("debug-refused");
    // The box is shifted 140 pixels to the left and reaches 120 each way, so it covers the part of
    // the field from 260 to 20 pixels left of its centre. The asterisks are thin, hence the low
    // count.
    EXPECT_GT(CountNear(refused, CentreOf(debug.pwdInput->Owner()) - glm::ivec2(140, 0), 120, {0xff, 0, 0}), 20)
        << "red asterisks in the field";

    // The code was refused, so the flag is stored directly and Reset moves the window on to its
    // switches.
    services::QuorvelDataManager::SetDebugWindowOpened(true);
    debug.Reset();
    const PixelImage switches = Shoot("debug-switches");
    // Probes 150 pixels right of the button's centre with a box of 9 x 9 = 81 pixels, of which
    // more than 20 must be blue.
    EXPECT_GT(CountNear(switches, CentreOf(debug.bMediationDebugger->Owner()) + glm::ivec2(150, 0), 4,
                        {0x52, 0xb0, 0xff}),
              20)
        << "the blue switch buttons";
}

} // namespace
} // namespace hh::test
