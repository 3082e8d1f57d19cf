/*
 * Renders an interstitial through the UI drawer into an offscreen image and judges it by single
 * pixels, first during the countdown and then after it. The SDK puts its overlay into m_World,
 * DrawUi lays that world out and draws it, and the image comes back for sampling. With both
 * latencies at zero, starting up and loading need one Tick each, so a Tick must follow each
 * request before the next step.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/UiResources.h"
#include "support/OffscreenFixture.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"
#include "sdk/mediation/MediationSdk.h"

namespace hh::sdk {
namespace {

class AdOverlayRenderTest : public test::OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        m_Resources = std::make_unique<UiResources>(*m_Renderer, HH_TEST_ASSETS);
        m_Drawer = std::make_unique<UiDrawer>(*m_Resources);
        m_Events.SetScreenSize(glm::vec2(m_Display->DrawableSize()));
        MediationSettings settings;
        settings.initLatency = 0.0f;
        settings.loadLatency = 0.0f;
        m_Sdk = std::make_unique<MediationSdk>(m_World, settings, 1, false);
        m_Sdk->InitializeSdk();
        m_Sdk->Tick(0.0f);
    }
    void TearDown() override {
        // Teardown runs against the order of construction: the drawer was built on m_Resources,
        // and those on the fixture's renderer.
        m_Drawer.reset();
        m_Resources.reset();
        OffscreenFixture::TearDown();
    }
    PixelImage DrawUi() {
        m_World.Tick(0.0f); // lays the new objects out
        RenderFrame frame = EmptyFrame();
        // Against a black sky any bright pixel must come from the UI.
        frame.sky.zenithColour = frame.sky.horizonColour = frame.sky.groundColour = glm::vec3(0.0f);
        frame.shadow.enabled = false;
        m_Drawer->Draw(m_World, glm::vec2(m_Display->DrawableSize()), 0.0f, frame.overlay);
        return Draw(frame);
    }

    // Declared first and so destroyed last, because m_Events and m_Sdk are built on it.
    World m_World;
    UiEventSystem m_Events{m_World};
    std::unique_ptr<UiResources> m_Resources;
    std::unique_ptr<UiDrawer> m_Drawer;
    std::unique_ptr<MediationSdk> m_Sdk;
};

TEST_F(AdOverlayRenderTest, TheAdCoversTheScreenAndItsCloseButtonComesWhenTheTimeIsUp) {
    m_Sdk->LoadInterstitial("inter");
    m_Sdk->Tick(0.0f);
    m_Sdk->ShowInterstitial("inter");
    PixelImage image = DrawUi();
    const glm::u8vec4 centre = image.At(160, 120);
    EXPECT_LT(centre.r, 80) << "the ad's blue panel";
    EXPECT_GT(centre.b, 170);
    const glm::u8vec4 corner = image.At(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << "the dark backdrop";
    const glm::u8vec4 closeSpot = image.At(320 - 50 + 20, 50 - 20);
    EXPECT_LT(closeSpot.r, 100) << "no close button while the countdown runs";

    // 21 steps of 0.25 s make 5.25 s, enough to run the countdown out.
    for (int i = 0; i < 21; ++i)
        m_Sdk->Tick(0.25f);
    image = DrawUi();
    EXPECT_GT(image.At(320 - 50 + 20, 50 - 20).r, 200) << "the light close button";
}

} // namespace
} // namespace hh::sdk
