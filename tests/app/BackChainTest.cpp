/*
 * Checks what one press of back does when several things lie over the game: GoBack deals with the
 * topmost one and reports it as a BackStep, and with nothing open it opens the settings. The
 * fixture boots the services' windows and ads, then adds a small game canvas and a partner form to
 * the same world. Tests open something, tick the scene so the change takes effect, press back, and
 * compare both the reported step and what is still shown. Keyboard focus is checked along with it,
 * since it must not reach what a window or an ad covers.
 */
#include "app/BackChain.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiNavigation.h"
#include "game/ui/PartnerForm.h"
#include "sdk/mediation/AdOverlay.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"
#include "services/ui/SettingsDebugWindow.h"
#include "services/ui/SettingsWindow.h"
#include "support/ServicesUiScene.h"

namespace hh::app {
namespace {

/// The publisher layer's windows, hidden, over a game canvas with a "Play" button and a hidden partner form whose
/// close control hides it.
struct BackScene : ::testing::Test {
    test::ServicesUiScene layer;
    // Points into the world held by layer, which owns the form; it is valid once SetUp has run.
    game::PartnerForm* partners = nullptr;
    // Counts calls of the form's OnCloseClicked, so a test can tell a close the form heard about
    // from one that merely hid it.
    int partnerCloses = 0;

    void SetUp() override {
        // Ads that load at once and run long enough to be pressed against.
        layer.Config().merge_patch({{"AndroidRewarded", "hh-rewarded"},
                                    {"AndroidInterstitial", "hh-interstitial"},
                                    {"InterstitialInterval", 0},
                                    {"SkipFirstInterCall", false},
                                    {"mediationSdk",
                                     {{"initLatency", 0}, {"loadLatency", 0}, {"interstitialDuration", 30},
                                      {"rewardedDuration", 30}}}});
        // Comes after the configuration patch, so the services start with the ad settings above. A
        // fatal failure inside Boot would only return from Boot; the wrapper makes SetUp stop too
        // instead of building on a half-started layer.
        ASSERT_NO_FATAL_FAILURE(layer.Boot());
        World& world = layer.GetWorld();
        GameObject& canvas = world.CreateObject("Game");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        AddButton(canvas, "Play", {100, 100});

        GameObject& form = world.CreateObject("Partners", &canvas);
        form.SetActive(false);
        form.AddComponent<RectTransform>().SetStretch();
        partners = &form.AddComponent<game::PartnerForm>();
        partners->closeControl = &AddButton(form, "Close", {900, 500});
        partners->OnCloseClicked = [this] { ++partnerCloses; };
        form.SetActive(true); // wakes the form with its close control in place
        partners->Show(false);
        layer.Tick();
    }

    // With anchors and pivot all at zero, the position is the offset of the button's own zero
    // corner from its parent's. "Play" at {100, 100} covers 100 to 300 across and 100 to 200 along
    // the other axis, well apart from "Close" at {900, 500}.
    Button& AddButton(GameObject& parent, const std::string& name, glm::vec2 at) {
        GameObject& object = layer.GetWorld().CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.SetPivot(glm::vec2(0.0f));
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition(at);
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }

    // Collected afresh on each call, so calls before and after a change can be compared.
    std::vector<std::string> Navigable() {
        std::vector<std::string> names;
        for (const NavTarget& target : CollectNavigable(layer.GetWorld()))
            names.push_back(target.selectable->Owner().Name());
        return names;
    }
};

TEST_F(BackScene, ClosesTheTopWindowFirstAndOpensTheSettingsWhenNoneIsOpen) {
    struct Step {
        const char* name;
        void (*open)(BackScene&);
        BackStep expected;
    };
    // The rows share one scene and depend on their order. "settings open" opens nothing itself,
    // because the press in the row before it has just opened the settings; the "left under it"
    // rows likewise press back on what the previous row left.
    const Step steps[] = {
        {"nothing open", [](BackScene&) {}, BackStep::OpenedSettings},
        {"settings open", [](BackScene&) {}, BackStep::ClosedSettings},
        {"debug over settings", [](BackScene& s) { s.layer.Window().Show(); s.layer.Debug().Show(); },
         BackStep::ClosedDebugWindow},
        {"settings left under it", [](BackScene&) {}, BackStep::ClosedSettings},
        {"partner form", [](BackScene& s) { s.partners->Show(true); }, BackStep::ClosedPartnerForm},
        {"settings over the partner form", [](BackScene& s) { s.partners->Show(true); s.layer.Window().Show(); },
         BackStep::ClosedSettings},
        {"partner form left under it", [](BackScene&) {}, BackStep::ClosedPartnerForm},
    };
    // The tick before the press lets the opened windows take effect, and the one after it lets the
    // close settle before the next row starts from it.
    for (const Step& s : steps) {
        s.open(*this);
        layer.Tick();
        EXPECT_EQ(GoBack(layer.GetWorld()), s.expected) << s.name;
        layer.Tick();
    }
    // Two rows end in ClosedPartnerForm: the form alone, and the form left after the settings over
    // it were closed.
    EXPECT_EQ(partnerCloses, 2) << "the form heard each close as from its own control";
    EXPECT_FALSE(partners->Owner().ActiveSelf());
    EXPECT_FALSE(layer.Window().IsShown());
    EXPECT_FALSE(layer.Debug().IsShown());
}

TEST_F(BackScene, AFullScreenAdTakesBackAndFocusBeforeAnythingUnderIt) {
    // Half a second of ticks for the ads to initialise and load, both with zero latency in the
    // fixture's configuration.
    for (int i = 0; i < 5; ++i)
        layer.Tick(0.1f);
    services::AdsManager& ads = *services::QuorvelManager::instance()->adsManager;
    const sdk::AdOverlay& overlay = services::QuorvelManager::instance()->Mediation().Overlay();
    ASSERT_TRUE(ads.IsInterstitialAdReady(true));
    ASSERT_TRUE(ads.ShowInterstitial(nullptr, 0.0f, true));
    layer.Tick();
    ASSERT_TRUE(overlay.FullscreenShown());
    ASSERT_EQ(overlay.CloseButton(), nullptr) << "an interstitial's close button waits for its countdown";
    EXPECT_EQ(GoBack(layer.GetWorld()), BackStep::AdNotClosableYet);
    EXPECT_FALSE(OpenSettings()) << "the gamepad's Start opens nothing under the ad";
    layer.Tick();
    EXPECT_FALSE(layer.Window().IsShown());
    EXPECT_TRUE(overlay.FullscreenShown());
    // Forty seconds, past the 30 s the interstitial lasts, so the rewarded card below starts with
    // no other ad on screen.
    for (int i = 0; i < 40; ++i)
        layer.Tick(1.0f); // the headless stand-in ends the interstitial itself
    ASSERT_FALSE(overlay.FullscreenShown());

    // A list instead of a single flag: comparing it with {false} fails if the callback never came,
    // came twice or granted the reward.
    std::vector<bool> results;
    ASSERT_TRUE(ads.IsRewardedAdReady());
    ASSERT_TRUE(ads.ShowRewarded([&](bool earned) { results.push_back(earned); }));
    layer.Tick();
    ASSERT_NE(overlay.CloseButton(), nullptr) << "a rewarded card may be left at once";
    const Selectable* focused = layer.Events().CurrentSelected();
    ASSERT_NE(focused, nullptr) << "keyboard focus starts on the ad";
    EXPECT_EQ(&focused->Owner(), overlay.CloseButton()) << "on its close button, not on the ad itself";
    EXPECT_TRUE(layer.Events().FocusVisible());
    EXPECT_EQ(GoBack(layer.GetWorld()), BackStep::ClosedAd);
    layer.Tick();
    EXPECT_FALSE(overlay.FullscreenShown());
    EXPECT_EQ(results, std::vector<bool>{false}) << "closed early, as from its close button";
    EXPECT_FALSE(layer.Window().IsShown());
    // Pressed last because it opens the settings, which would break the check just before it.
    EXPECT_EQ(GoBack(layer.GetWorld()), BackStep::OpenedSettings) << "with the ad gone, back is back again";
}

TEST_F(BackScene, TheSettingsWindowKeepsFocusOffTheGameBehindIt) {
    // The starting point gives the later check its meaning: "Play" can be reached now, so its
    // absence is the window's doing. The hidden form's "Close" is not listed either.
    const std::vector<std::string> before = Navigable();
    EXPECT_EQ(before, std::vector<std::string>{"Play"});
    ASSERT_TRUE(OpenSettings());
    layer.Tick();
    const std::vector<std::string> open = Navigable();
    EXPECT_FALSE(open.empty());
    EXPECT_EQ(std::count(open.begin(), open.end(), "Play"), 0) << "the window's backdrop covers the game";
    // The list shows what may take focus; this moves focus for real and looks at where it lands.
    layer.Events().FocusNext(false);
    ASSERT_NE(layer.Events().CurrentSelected(), nullptr);
    EXPECT_NE(layer.Events().CurrentSelected()->Owner().Name(), "Play");
}

} // namespace
} // namespace hh::app
