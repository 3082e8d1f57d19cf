#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/UiEventSystem.h"
#include "sdk/mediation/AdOverlay.h"
#include "sdk/mediation/MediationDebugger.h"
#include "sdk/mediation/MediationSdk.h"

namespace hh::sdk {
namespace {

// Loads take 0.5 s and start-up none, so a test can look at an ad both before and after it is
// ready. Durations are whole seconds, which keeps the countdown texts easy to predict.
MediationSettings QuickSettings(float fillRate = 1.0f) {
    MediationSettings settings;
    settings.initLatency = 0.0f;
    settings.loadLatency = 0.5f;
    settings.fillRate = fillRate;
    settings.interstitialDuration = 5.0f;
    settings.rewardedDuration = 10.0f;
    return settings;
}

class MediationSdkTest : public ::testing::Test {
protected:
    // Start-up completes in a Tick rather than in InitializeSdk, hence the zero-length one here.
    // With autoClose off an ad stays up after its countdown until CloseFullscreen is called.
    explicit MediationSdkTest(bool autoClose = false) : sdk(world, QuickSettings(), 7, autoClose) {
        sdk.InitializeSdk();
        sdk.Tick(0.0f);
    }
    void Tick(float seconds, float step = 0.25f) {
        // The small margin keeps rounding in the summed steps from adding one step too many: 0.5 s
        // at a step of 0.25 gives exactly two Ticks.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            sdk.Tick(step);
    }
    // Must stay above sdk, whose constructor receives it.
    World world;
    MediationSdk sdk;
};

TEST_F(MediationSdkTest, LoadsCompleteAfterTheLatency) {
    std::vector<std::string> loaded;
    sdk.Interstitial.loaded.AddListener([&](const std::string& key, const AdInfo&) { loaded.push_back(key); });
    sdk.LoadInterstitial("inter");
    Tick(0.25f);
    EXPECT_FALSE(sdk.IsInterstitialReady("inter"));
    Tick(0.25f);
    EXPECT_TRUE(sdk.IsInterstitialReady("inter"));
    EXPECT_EQ(loaded, std::vector<std::string>{"inter"});
    EXPECT_FALSE(sdk.IsRewardedAdReady("inter")) << "units are per format";
}

TEST(MediationSdk, FillIsRepeatableUnderASeed) {
    // Each call builds its own world and SDK, so two calls share nothing but the seed. The result
    // has one letter per load, L for a fill and F for a failure.
    auto fills = [](uint64_t seed) {
        World world;
        MediationSdk sdk(world, QuickSettings(0.5f), seed, true);
        sdk.InitializeSdk();
        std::string pattern;
        sdk.Rewarded.loaded.AddListener([&](const std::string&, const AdInfo&) { pattern += 'L'; });
        sdk.Rewarded.loadFailed.AddListener([&](const std::string&, const AdErrorInfo&) { pattern += 'F'; });
        for (int i = 0; i < 24; ++i) {
            sdk.LoadRewardedAd("r");
            sdk.Tick(0.5f);
            // A filled ad has to be used up before the same unit can load anew. The 20 s Tick
            // outlasts the 10 s ad, and autoClose then takes it down.
            if (sdk.IsRewardedAdReady("r")) {
                sdk.ShowRewardedAd("r");
                sdk.Tick(20.0f);
            }
        }
        return pattern;
    };
    EXPECT_EQ(fills(3), fills(3));
    // Both letters must occur, otherwise two equal patterns would prove nothing about the random
    // draw.
    EXPECT_NE(fills(3).find('L'), std::string::npos);
    EXPECT_NE(fills(3).find('F'), std::string::npos);
}

TEST_F(MediationSdkTest, AnInterstitialShowsTheOverlayWithACountdownThenAClose) {
    sdk.LoadInterstitial("inter");
    Tick(0.5f);
    int displayed = 0, hidden = 0, paid = 0;
    sdk.Interstitial.displayed.AddListener([&](const std::string&, const AdInfo&) { ++displayed; });
    sdk.Interstitial.hidden.AddListener([&](const std::string&, const AdInfo&) { ++hidden; });
    sdk.Interstitial.revenuePaid.AddListener([&](const std::string&, const AdInfo& info) {
        ++paid;
        EXPECT_GT(info.revenue, 0.0);
        EXPECT_EQ(info.adFormat, "INTER");
    });
    sdk.ShowInterstitial("inter");
    // The display and revenue events arrive inside the show call, with no Tick in between.
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(sdk.Overlay().FullscreenShown());
    EXPECT_EQ(sdk.Overlay().CountdownText(), "5");
    EXPECT_FALSE(sdk.Overlay().CloseButtonShown());
    Tick(2.0f);
    // Two of the five seconds have passed, so the text shows the 3 that remain.
    EXPECT_EQ(sdk.Overlay().CountdownText(), "3");
    sdk.CloseFullscreen(); // not yet possible
    EXPECT_EQ(hidden, 0);
    Tick(3.0f);
    EXPECT_TRUE(sdk.Overlay().CloseButtonShown());
    EXPECT_TRUE(sdk.IsShowingFullscreen()) << "in a window the player closes it";
    sdk.CloseFullscreen();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(sdk.Overlay().FullscreenShown());
    EXPECT_FALSE(sdk.IsInterstitialReady("inter")) << "an ad is used once";
    EXPECT_EQ(sdk.ShownCount(AdFormat::Interstitial), 1);
}

TEST_F(MediationSdkTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
    int rewards = 0;
    sdk.Rewarded.rewardReceived.AddListener([&](const std::string&, const AdInfo&) { ++rewards; });
    sdk.LoadRewardedAd("r");
    Tick(0.5f);
    sdk.ShowRewardedAd("r");
    // Unlike the interstitial, whose button waits for the countdown, this one can be closed from
    // the start, which is why the reward has to depend on the time watched.
    EXPECT_TRUE(sdk.Overlay().CloseButtonShown()) << "a rewarded ad may be left at any time";
    Tick(4.0f);
    // Closed after 4 of 10 seconds, so no reward is due.
    sdk.CloseFullscreen();
    EXPECT_EQ(rewards, 0);
    sdk.LoadRewardedAd("r");
    Tick(0.5f);
    sdk.ShowRewardedAd("r");
    Tick(10.0f);
    // The reward comes when the time is up, before the ad is closed.
    EXPECT_EQ(rewards, 1);
    // Staying on the finished ad for longer must not reward again.
    Tick(5.0f);
    EXPECT_EQ(rewards, 1);
    sdk.CloseFullscreen();
}

TEST_F(MediationSdkTest, ShowingWhatIsNotLoadedFailsToDisplay) {
    int failed = 0;
    sdk.Interstitial.displayFailed.AddListener(
        [&](const std::string&, const AdErrorInfo&, const AdInfo&) { ++failed; });
    sdk.ShowInterstitial("nothing");
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(sdk.IsShowingFullscreen());
}

TEST_F(MediationSdkTest, TheDebuggerListsEveryUnitAndItsState) {
    sdk.LoadInterstitial("inter");
    sdk.LoadRewardedAd("reward");
    sdk.CreateBanner("banner", MediationSdk::BannerPosition::BottomCenter, false);
    sdk.ShowMediationDebugger();
    EXPECT_TRUE(sdk.IsMediationDebuggerShown());
    auto lines = sdk.Debugger().Lines();
    // Three units give four lines; the units start at index 1, in the order in which they were
    // created.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "inter   INTER   loading");
    EXPECT_EQ(lines[2], "reward   REWARDED   loading");
    Tick(0.5f);
    lines = sdk.Debugger().Lines();
    EXPECT_EQ(lines[1], "inter   INTER   ready");
    EXPECT_EQ(lines[3], "banner   BANNER   hidden");
}

} // namespace
} // namespace hh::sdk

namespace hh::sdk {
namespace {

TEST(AdOverlay, ThePlayerClosesTheAdWithItsButtonAndClicksGoToTheAd) {
    World world;
    UiEventSystem events(world);
    events.SetScreenSize({640.0f, 360.0f});
    MediationSettings settings = QuickSettings();
    settings.rewardedDuration = 10.0f;
    MediationSdk sdk(world, settings, 1, false);
    sdk.InitializeSdk();
    sdk.LoadRewardedAd("r");
    // Four rounds make 1 s, which covers the start-up and the 0.5 s load together. The load was
    // requested before the first Tick.
    for (int i = 0; i < 4; ++i) {
        world.Tick(0.25f);
        sdk.Tick(0.25f);
    }
    int clicks = 0, hidden = 0;
    sdk.Rewarded.clicked.AddListener([&](const std::string&, const AdInfo&) { ++clicks; });
    sdk.Rewarded.hidden.AddListener([&](const std::string&, const AdInfo&) { ++hidden; });
    sdk.ShowRewardedAd("r");
    // The overlay's objects are new, and a zero-length tick lays them out before the pointer can
    // hit them.
    world.Tick(0.0f);
    events.PointerDown(0, {320.0f, 180.0f});
    events.PointerUp(0, {320.0f, 180.0f});
    EXPECT_EQ(clicks, 1) << "the ad's panel";
    const glm::vec2 close = {640.0f - 50.0f, 50.0f}; // the top-right button, screen pixels y down
    events.PointerDown(0, close);
    events.PointerUp(0, close);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(sdk.IsShowingFullscreen());
}

} // namespace
} // namespace hh::sdk
