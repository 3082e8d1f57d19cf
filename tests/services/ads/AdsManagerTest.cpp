/*
 * Drives the ad layer headless, in simulated frames, and checks when interstitials, rewarded ads
 * and banners may show, what they do to the clock and what their callbacks get. Boot builds and
 * starts a harness, Wait advances it, and the tests then make requests through Ads() and watch or
 * steer the mediation side through Sdk(). Some tests invoke the SDK's events directly, to get
 * overlaps that single requests don't produce. The accessors dereference the harness, so it has to
 * be built first. Times measured from the start include the half second that Boot has already
 * waited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "sdk/mediation/AdOverlay.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "services/i18n/I18nManager.h"
#include "support/LogCapture.h"
#include "support/ServicesHarness.h"

namespace hh::services {
namespace {

/// Frames of a quarter second: long waits stay cheap.
constexpr float kStep = 0.25f;

// There is no common set-up: harness stays null until a test calls Boot or builds one itself,
// because the configuration has to be settled before the layer boots.
class AdsManagerTest : public ::testing::Test {
protected:
    /// Boots, optionally as a later run, and lets the SDK start and fill.
    void Boot(nlohmann::json config = nlohmann::json::object(), int earlierLaunches = 0) {
        // The patch goes over the caller's values, so a SkipFirstInterCall given to Boot has no
        // effect. A test that needs the skip, or the configuration as shipped, builds its own
        // harness.
        config.merge_patch({{"SkipFirstInterCall", false}});
        harness = std::make_unique<test::ServicesHarness>(config);
        ASSERT_TRUE(harness->Boot());
        // The launch count is written in one run and the layer is then restarted, so the run under
        // test starts with the count already stored. With 0 the first boot itself is the run under
        // test.
        if (earlierLaunches > 0) {
            QuorvelDataManager::SetPlayerLaunchCount(earlierLaunches);
            ASSERT_TRUE(harness->Restart());
        }
        Wait(0.5f);
    }
    // Rounds to the nearest whole frame: 20.5 s gives 82 frames and 0.25 s gives one. A wait under
    // half a frame, such as 0.1 s, would run none, so keep waits to multiples of kStep.
    void Wait(float seconds) { harness->Frames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    AdsManager& Ads() { return *harness->Root().adsManager; }
    sdk::MediationSdk& Sdk() { return harness->Root().Mediation(); }
    float TimeScale() { return harness->GetWorld().GetClock().TimeScale(); }
    // A null image counts as not visible, so a check that expects a visible one fails instead of
    // crashing.
    bool Visible(const Image* image) { return image && image->Owner().ActiveSelf(); }

    std::unique_ptr<test::ServicesHarness> harness;
};

// One row of the delay table. wait is counted from the boot, and earlierLaunches of 0 means a
// first run.
struct DelayCase {
    const char* name;
    nlohmann::json config;
    int earlierLaunches;
    float wait;
    bool ignoreDelay;
    bool accepted;
};

TEST_F(AdsManagerTest, InterstitialDelayRules) {
    // The first delay is far longer than the usual interval, so the two can be told apart: at 20.5
    // s a later run is already accepted, while a first run is still refused at 30 s and accepted
    // at 300.5 s.
    const nlohmann::json firstDelay = {{"useCustomFirstInterDelay", true}, {"firstInterstitialDelay", 300}};
    const DelayCase cases[] = {
        {"interval not yet over", {}, 1, 10.0f, false, false},
        {"interval over", {}, 1, 20.5f, false, true},
        {"ignoreDelay skips the interval", {}, 1, 1.0f, true, true},
        {"first run waits the first delay", firstDelay, 0, 30.0f, false, false},
        {"first run, first delay over", firstDelay, 0, 300.5f, false, true},
        {"first run, ignoreDelay", firstDelay, 0, 30.0f, true, true},
        {"second run uses the interval", firstDelay, 1, 20.5f, false, true},
        {"first delay off by default", {}, 0, 20.5f, false, true},
    };
    for (const auto& c : cases) {
        Boot(c.config, c.earlierLaunches);
        // Boot has used up half a second of the row's time, so 20.5 s leaves 20 s to wait, which
        // is 80 frames.
        Wait(c.wait - 0.5f);
        bool called = false;
        const bool accepted = Ads().ShowInterstitial([&] { called = true; }, -1.0f, c.ignoreDelay);
        EXPECT_EQ(accepted, c.accepted) << c.name;
        // Read with no frame in between: an accepted request holds its callback back until the ad
        // closes, so here it must not have run yet.
        EXPECT_EQ(called, !c.accepted) << c.name << ": a refused request calls back at once";
        // Boot's assignment would build the new harness before destroying the old one. Resetting
        // first keeps two from being alive together.
        harness.reset();
    }
}

TEST_F(AdsManagerTest, NegativeIntervalSwitchesInterstitialsOffForTheRun) {
    Boot({{"InterstitialInterval", -1}});
    EXPECT_FALSE(Ads().IsInterstitialEnabled());
    EXPECT_TRUE(Ads().IsRewardedEnabled());
    // ignoreDelay is true, so the refusal can't come from a countdown that is still running.
    EXPECT_FALSE(Ads().ShowInterstitial(nullptr, -1.0f, true));
    for (const auto& unit : Sdk().Units())
        EXPECT_NE(unit.format, sdk::AdFormat::Interstitial) << "never loaded";
}

// The desktop has no ad network: as shipped, nothing interrupts play and only the player's own choice shows a card.
TEST_F(AdsManagerTest, AsShippedOnlyShortClosableRewardedCardsShow) {
    // Built without Boot, whose patch would change the shipped configuration.
    harness = std::make_unique<test::ServicesHarness>(test::ServicesHarness::AsShipped{});
    ASSERT_TRUE(harness->Boot());
    Wait(1.0f);
    EXPECT_FALSE(Ads().IsInterstitialEnabled());
    EXPECT_FALSE(Ads().IsBannerEnabled());
    EXPECT_FALSE(Ads().ShowInterstitial(nullptr, -1.0f, true));
    EXPECT_FALSE(Sdk().Overlay().BannerShown());
    for (const auto& unit : Sdk().Units())
        EXPECT_EQ(unit.format, sdk::AdFormat::Rewarded) << "only rewarded cards are ever loaded";

    ASSERT_TRUE(Ads().IsRewardedAdReady());
    // A list instead of a flag, so a callback that is missing or runs twice fails the comparison
    // just as a wrong value does.
    std::vector<bool> results;
    ASSERT_TRUE(Ads().ShowRewarded([&](bool ok) { results.push_back(ok); }));
    Wait(0.25f);
    EXPECT_TRUE(Sdk().Overlay().CloseButtonShown()) << "the card may be closed at once";
    EXPECT_LE(Sdk().Settings().rewardedDuration, 5.0f) << "a short card";
    // One frame of the card has already run, so waiting for its full length passes the end with a
    // frame to spare.
    Wait(Sdk().Settings().rewardedDuration);
    EXPECT_EQ(results, std::vector<bool>{true}) << "the whole card earns the reward and closes by itself headless";
    EXPECT_EQ(TimeScale(), 1.0f);
}

/// The shipped translations in the harness's resources, so the layer speaks every language.
void AddTranslations(test::ServicesHarness& harness) {
    // Call this between building the harness and booting it, so the files are in place when the
    // layer starts. Without overwrite_existing the copy would throw on a file that the harness
    // already has.
    const std::filesystem::path shipped = std::filesystem::path(HH_TEST_ASSETS) / "Resources";
    for (const char* part : {"I18n", "I18nBase", "I18nCatalog.json"})
        std::filesystem::copy(shipped / part, harness.Settings().resourcesRoot / part,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

TEST_F(AdsManagerTest, TheStandInsCaptionsSpeakThePlayersLanguage) {
    harness = std::make_unique<test::ServicesHarness>(test::ServicesHarness::AsShipped{});
    AddTranslations(*harness);
    ASSERT_TRUE(harness->Boot());
    Wait(1.0f);
    harness->Root().i18nManager->SetLanguage("FR");
    ASSERT_TRUE(Ads().ShowRewarded([](bool) {}));
    Wait(0.25f);
    EXPECT_EQ(Sdk().Overlay().CaptionText(), "Un mot de notre sponsor");
    // Lets the rewarded card run out before the harness is replaced.
    Wait(Sdk().Settings().rewardedDuration);

    // The shipped configuration refuses interstitials, so the second caption needs a harness with
    // the ordinary test configuration.
    harness = std::make_unique<test::ServicesHarness>(nlohmann::json{{"SkipFirstInterCall", false}});
    AddTranslations(*harness);
    ASSERT_TRUE(harness->Boot());
    Wait(0.5f);
    harness->Root().i18nManager->SetLanguage("DE");
    ASSERT_TRUE(Ads().ShowInterstitial(nullptr, -1.0f, true));
    Wait(0.25f);
    EXPECT_EQ(Sdk().Overlay().CaptionText(), "Werbung");
}

TEST_F(AdsManagerTest, DebugOverridesReplaceTheConfiguredDelays) {
    // Shows the order of precedence on a first run. With the first delay off, the interval
    // override of 45 applies; once the first delay is forced on, its own override of 10 wins; when
    // that is taken back, the configured false counts again and 45 returns.
    Boot({{"useCustomFirstInterDelay", false}});
    Ads().delayInterstitialOverride = 45.0f;
    EXPECT_FLOAT_EQ(Ads().GetInterstitialDelay(), 45.0f);
    Ads().useCustomFirstInterDelayOverride = BooleanOverride::True;
    Ads().customFirstInterDelayOverride = 10.0f;
    EXPECT_TRUE(Ads().ShouldUseFirstInterDelay()) << "first run, nothing watched";
    EXPECT_FLOAT_EQ(Ads().GetInterstitialDelay(), 10.0f);
    Ads().useCustomFirstInterDelayOverride = BooleanOverride::False; // only True has an effect
    EXPECT_FLOAT_EQ(Ads().GetInterstitialDelay(), 45.0f);
}

TEST_F(AdsManagerTest, TheFirstRequestOfARunIsSkippedWhenConfigured) {
    // Boot would force the skip off, so the harness is built here.
    harness = std::make_unique<test::ServicesHarness>(nlohmann::json{{"SkipFirstInterCall", true}});
    ASSERT_TRUE(harness->Boot());
    Wait(1.0f);
    bool called = false;
    EXPECT_FALSE(Ads().ShowInterstitial([&] { called = true; }, -1.0f, true)) << "an ad is ready, still refused";
    EXPECT_TRUE(called);
    // The same arguments pass the second time, so the skip is used up by one refused request.
    EXPECT_TRUE(Ads().ShowInterstitial(nullptr, -1.0f, true));
}

TEST_F(AdsManagerTest, InterstitialDelayControlsTheOverlayAndTheShow) {
    Boot();
    Wait(20.0f);
    Image* overlay = Ads().iInterstitial;
    ASSERT_NE(overlay, nullptr);

    // A positive delay raises the overlay within the call but holds the ad back. The ad is up only
    // after the 2.5 s, ten frames later.
    EXPECT_TRUE(Ads().ShowInterstitial(nullptr, 2.5f, true));
    EXPECT_TRUE(Visible(overlay));
    EXPECT_FALSE(Sdk().IsShowingFullscreen());
    Wait(2.5f);
    EXPECT_TRUE(Sdk().IsShowingFullscreen());
    // Long enough for the interstitial to run out and close, which must also take the overlay
    // down.
    Wait(6.0f);
    EXPECT_FALSE(Visible(overlay));

    // Gives the next interstitial time to load after the close. The same pause stands before the
    // third request.
    Wait(1.0f);
    EXPECT_TRUE(Ads().ShowInterstitial(nullptr, -1.0f, true));
    EXPECT_FALSE(Visible(overlay)) << "a negative delay shows no overlay";
    EXPECT_TRUE(Sdk().IsShowingFullscreen());
    Wait(6.0f);

    Wait(1.0f);
    // Zero is the boundary: the overlay appears as with a positive delay, yet the ad shows within
    // the call as with a negative one.
    EXPECT_TRUE(Ads().ShowInterstitial(nullptr, 0.0f, true));
    EXPECT_TRUE(Visible(overlay));
    EXPECT_TRUE(Sdk().IsShowingFullscreen());
}

TEST_F(AdsManagerTest, AClosedInterstitialCallsBackOnceRestartsTheCountdownAndCountsTheAd) {
    Boot();
    int calls = 0;
    ASSERT_TRUE(Ads().ShowInterstitial([&] { ++calls; }, -1.0f, true));
    Wait(0.25f);
    // The game clock stands still, yet the frames that follow still bring the ad to its end, so
    // the ad's own time doesn't follow the time scale.
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Ads().IsInterstitialOrRewardedVisible());
    Wait(6.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TimeScale(), 1.0f);
    // With an interval of 20 s, a countdown that had run on from the boot would be down to 13.25 s
    // after these 6.75 s. More than 14 s left shows that it began again when the ad closed.
    EXPECT_GT(Ads().delayInterstitial(), 14.0f);
    EXPECT_EQ(QuorvelDataManager::GetInterstitialsNb(), 1);
    EXPECT_EQ(Ads().ShownCount(sdk::AdFormat::Interstitial), 1);
    Wait(1.0f);
    EXPECT_TRUE(Sdk().IsInterstitialReady(Ads().GetInterstitialKey())) << "reloaded after closing";
}

TEST_F(AdsManagerTest, RewardedNotReadyCallsBackFalseAtOnce) {
    // A fill rate of 0 makes the loads fail, so there is no rewarded ad to show.
    Boot({{"mediationSdk", {{"fillRate", 0}}}});
    std::vector<bool> results;
    EXPECT_FALSE(Ads().IsRewardedAdReady());
    EXPECT_FALSE(Ads().ShowRewarded([&](bool ok) { results.push_back(ok); }));
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdsManagerTest, RewardedWatchedToTheEndGrantsOneReward) {
    Boot();
    ASSERT_TRUE(Ads().IsRewardedAdReady());
    std::vector<bool> results;
    ASSERT_TRUE(Ads().ShowRewarded([&](bool ok) { results.push_back(ok); }));
    Wait(0.25f);
    EXPECT_EQ(TimeScale(), 0.0f);
    // Together with the frame before, this covers the whole card, including its close.
    Wait(16.0f);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(QuorvelDataManager::GetRewardedsNb(), 1);
    // A stray hidden event later grants nothing more.
    Sdk().Rewarded.hidden.Invoke(Ads().GetRewardedKey(), sdk::AdInfo{});
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdsManagerTest, RewardedClosedEarlyGrantsNothing) {
    Boot();
    std::vector<bool> results;
    ASSERT_TRUE(Ads().ShowRewarded([&](bool ok) { results.push_back(ok); }));
    Wait(3.0f);
    // The close is delivered within this call, so the result and the restored clock can be checked
    // without another frame.
    Sdk().CloseFullscreen();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(AdsManagerTest, TheTimeScaleComesBackToWhatItWasBeforeTheAd) {
    Boot();
    harness->GetWorld().GetClock().SetTimeScale(0.5f);
    ASSERT_TRUE(Ads().ShowRewarded([](bool) {}));
    Wait(0.25f);
    // The scale to return to is the 0.5 noted when the ad appeared, so this later value is lost
    // when the ad closes.
    harness->GetWorld().GetClock().SetTimeScale(3.0f); // the game changes it meanwhile
    Wait(16.0f);
    EXPECT_EQ(TimeScale(), 0.5f);
}

TEST_F(AdsManagerTest, OverlappingAdsNeverLeaveTheGameFrozen) {
    Boot();
    harness->GetWorld().GetClock().SetTimeScale(0.75f);
    const sdk::AdInfo info;
    // The second ad appears when the scale is already 0. If it noted that 0 as the value to return
    // to, the last close would leave the game frozen. Only the 0.75 from before the first ad may
    // come back, and only once both ads are gone.
    Sdk().Interstitial.displayed.Invoke(Ads().GetInterstitialKey(), info);
    Sdk().Rewarded.displayed.Invoke(Ads().GetRewardedKey(), info);
    EXPECT_EQ(TimeScale(), 0.0f);
    Sdk().Interstitial.hidden.Invoke(Ads().GetInterstitialKey(), info);
    EXPECT_EQ(TimeScale(), 0.0f) << "the rewarded ad is still up";
    Sdk().Rewarded.hidden.Invoke(Ads().GetRewardedKey(), info);
    EXPECT_EQ(TimeScale(), 0.75f);
}

TEST_F(AdsManagerTest, TheGameHearsWhenTheFirstFullScreenAdComesAndTheLastGoes) {
    Boot();
    std::vector<bool> heard;
    // Four events follow, but the hook hears just two: the first ad appearing and the last one
    // going. The events between them leave an ad on screen and so change nothing for the game.
    Ads().onFullscreenChanged = [&heard](bool visible) { heard.push_back(visible); };
    const sdk::AdInfo info;
    Sdk().Interstitial.displayed.Invoke(Ads().GetInterstitialKey(), info);
    Sdk().Rewarded.displayed.Invoke(Ads().GetRewardedKey(), info);
    Sdk().Interstitial.hidden.Invoke(Ads().GetInterstitialKey(), info);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "one card on screen throughout";
    Sdk().Rewarded.hidden.Invoke(Ads().GetRewardedKey(), info);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(AdsManagerTest, ACallbackThatThrowsIsLoggedAndTheGameGoesOn) {
    Boot();
    test::LogCapture log;
    // The callback throws while the ad is closing. The exception has to be caught there, or the
    // steps that give the clock back and mark the ad as gone could be skipped.
    ASSERT_TRUE(Ads().ShowRewarded([](bool) { throw std::runtime_error("boom"); }));
    Wait(16.0f);
    EXPECT_TRUE(log.Contains("[Orvix - Ads] Error during rewarded end callback: boom"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Ads().IsInterstitialOrRewardedVisible());

    Wait(1.0f);
    ASSERT_TRUE(Ads().ShowInterstitial([] { throw std::runtime_error("bang"); }, -1.0f, true));
    Wait(6.0f);
    EXPECT_TRUE(log.Contains("[Orvix - Ads] Error during interstitial end callback: bang"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_GT(Ads().delayInterstitial(), 10.0f) << "the countdown restarts after the callback anyway";
}

TEST_F(AdsManagerTest, AGoneReceiverIsNotCalledBack) {
    Boot();
    test::LogCapture log;
    auto receiver = std::make_shared<int>(0);
    bool called = false;
    ASSERT_TRUE(Ads().ShowRewarded([&](bool) { called = true; }, receiver));
    // Drops the last owner while the ad is still up, so the manager must not keep the receiver
    // alive itself. At the close the callback is left out and logged, and the clock is still
    // restored.
    receiver.reset();
    Wait(16.0f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("Error during rewarded end callback: its receiver is gone"));
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedEveryTwoSeconds) {
    Boot({{"mediationSdk", {{"fillRate", 0}}}});
    int failures = 0;
    // Attached after Boot's half second, so failures from that time aren't counted. Two rounds of
    // 2.1 s take 4.2 s and just fit into the 4.25 s waited.
    Sdk().Rewarded.loadFailed.AddListener([&](const std::string&, const sdk::AdErrorInfo&) { ++failures; });
    Wait(4.25f);
    EXPECT_EQ(failures, 2) << "a failure, 2 s, a reload of 0.1 s, a failure";
    // Turning the fill back on makes no ad ready by itself; one has to be loaded first.
    Sdk().ForceNoFill(false);
    EXPECT_FALSE(Ads().IsRewardedAdReady());
}

TEST_F(AdsManagerTest, ADisplayFailureReloadsAndLeavesNoOverlay) {
    Boot();
    Wait(20.0f);
    bool called = false;
    Sdk().FailNextDisplay();
    // The request is still accepted when the display fails, and the callback doesn't run within
    // the call. The overlay, which a delay of 0 would show, must be down again and the clock
    // running.
    EXPECT_TRUE(Ads().ShowInterstitial([&] { called = true; }, 0.0f, true));
    EXPECT_FALSE(called);
    EXPECT_FALSE(Visible(Ads().iInterstitial));
    EXPECT_EQ(TimeScale(), 1.0f);
    Wait(1.0f);
    EXPECT_TRUE(Ads().IsInterstitialAdReady(true));
}

TEST_F(AdsManagerTest, ARewardedAdPushesTheNextInterstitialBackWhenConfigured) {
    struct ResetCase {
        bool configured;
        BooleanOverride override;
        bool resets;
    };
    // Without an override the configured value decides, and either override value beats it: True
    // resets although the configuration says no, False doesn't although it says yes.
    const ResetCase cases[] = {{false, BooleanOverride::NoOverride, false}, {false, BooleanOverride::True, true},
                               {true, BooleanOverride::NoOverride, true},   {true, BooleanOverride::False, false}};
    for (const auto& c : cases) {
        Boot({{"rewardedResetDelay", c.configured}}, 1);
        Ads().rewardedResetDelayOverride = c.override;
        // With Boot's half second this is past the interval, so any time left after the rewarded
        // ad must come from a reset.
        Wait(20.0f);
        ASSERT_TRUE(Ads().ShowRewarded([](bool) {}));
        Wait(16.0f);
        EXPECT_EQ(Ads().delayInterstitial() > 0.0f, c.resets)
            << "configured " << c.configured << ", override " << static_cast<int>(c.override);
        harness.reset();
    }
}

TEST_F(AdsManagerTest, TheBannerBackdropFollowsTheBannerAndItsTransparency) {
    Boot();
    Image* backdrop = Ads().iBanner;
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(Visible(backdrop));
    EXPECT_TRUE(Sdk().IsBannerShown(Ads().GetBannerKey()));
    EXPECT_EQ(backdrop->Color(), glm::vec4(1.0f));
    Ads().HideBanner(true);
    EXPECT_FALSE(Visible(backdrop));
    EXPECT_FALSE(Sdk().IsBannerShown(Ads().GetBannerKey()));
    // The colour changes even while the backdrop is hidden, so it is already right when the banner
    // returns.
    Ads().bannerTransparencyOverride(BooleanOverride::True);
    EXPECT_EQ(backdrop->Color(), glm::vec4(0.0f));
    harness.reset();

    // The other direction: the configuration starts the backdrop transparent and the override
    // makes it opaque white again.
    Boot({{"TransparentBannerBackground", true}});
    EXPECT_EQ(Ads().iBanner->Color(), glm::vec4(0.0f));
    Ads().bannerTransparencyOverride(BooleanOverride::False);
    EXPECT_EQ(Ads().iBanner->Color(), glm::vec4(1.0f));
}

TEST_F(AdsManagerTest, HidingABannerThatIsNotThereOnlyWarns) {
    // The capture begins before Boot, so it holds the messages of the set-up as well as those of
    // HideBanner. The empty unit leaves no banner to hide.
    test::LogCapture log;
    Boot({{"AndroidBanner", ""}});
    Ads().HideBanner(false);
    EXPECT_TRUE(log.Contains("[Orvix][CONFIG][Ads] not init"));
    EXPECT_FALSE(Visible(Ads().iBanner));
}

TEST_F(AdsManagerTest, ABannerOnScreenCountsItsImpressions) {
    Boot({{"mediationSdk", {{"bannerRefresh", 5}}}});
    // The boot may already have counted impressions, so the checks are relative to this number:
    // one refresh period of 5 s adds one.
    const int first = Ads().ShownCount(sdk::AdFormat::Banner);
    EXPECT_GE(first, 1);
    Wait(5.0f);
    EXPECT_EQ(Ads().ShownCount(sdk::AdFormat::Banner), first + 1);
    Ads().HideBanner(true);
    // Two refresh periods, in which a visible banner would have counted again.
    Wait(10.0f);
    EXPECT_EQ(Ads().ShownCount(sdk::AdFormat::Banner), first + 1) << "a hidden banner makes no impression";
}

TEST_F(AdsManagerTest, PrivacyOpensThePageOutsideTheConsentRegion) {
    std::vector<std::string> opened;
    auto start = [&](const char* geography) {
        harness = std::make_unique<test::ServicesHarness>(
            nlohmann::json{{"mediationSdk", {{"geography", geography}}}, {"dataPrivacyUrl", "https://p.example/"}});
        // Has to be in place before the layer boots. It records the address instead of opening it.
        harness->Settings().openUrl = [&](const std::string& url) { opened.push_back(url); };
        ASSERT_TRUE(harness->Boot());
        Wait(0.5f);
    };
    start("Other");
    Ads().DisplayGDPR();
    EXPECT_EQ(opened, std::vector<std::string>{"https://p.example/"});
    harness.reset();
    // Inside the consent region the same call runs the consent flow, so the list must keep its
    // single address from the first run.
    start("Gdpr");
    Ads().DisplayGDPR();
    Wait(0.5f);
    EXPECT_EQ(opened.size(), 1u) << "the consent flow ended without an error";
}

/// Interstitial and rewarded units only, each request free of the first-call skip: the rules under test are
/// spelled out here, not taken from the shipped configuration.
nlohmann::json FullscreenAds(nlohmann::json rules) {
    nlohmann::json config = {{"AndroidInterstitial", "interstitial-test"},
                             {"AndroidRewarded", "rewarded-test"},
                             {"AndroidBanner", ""},
                             {"UseBanners", false},
                             {"SkipFirstInterCall", false},
                             {"PauseGameDuringAd", true},
                             {"InterstitialInterval", 20},
                             {"useCustomFirstInterDelay", false},
                             {"rewardedResetDelay", false}};
    // Applied last, so a test's rules win over the values above. Nested objects are merged key by
    // key, and a null would remove a key.
    config.merge_patch(rules);
    return config;
}

TEST_F(AdsManagerTest, TheInterstitialCountdownRunsOnWhileTheGameIsPaused) {
    struct PauseCase {
        const char* name;
        std::function<void()> pause;
    };
    // The steps capture this and not the harness, because each round of the loop builds a new one
    // and they must reach the current one.
    const PauseCase cases[] = {
        {"the debug time scale at 0", [this] { harness->GetWorld().GetClock().SetTimeScale(0.0f); }},
        {"a rewarded ad on screen", [this] { EXPECT_TRUE(Ads().ShowRewarded([](bool) {})); }},
    };
    for (const PauseCase& c : cases) {
        // The card lasts 300 s, so it stays up for the whole case and the clock can't start again
        // before the interval has run out.
        Boot(FullscreenAds({{"mediationSdk", {{"rewardedDuration", 300}}}}), 1);
        c.pause();
        Wait(0.25f);
        ASSERT_EQ(TimeScale(), 0.0f) << c.name << ": the game stands still";
        // Real time since the start is now 10.75 s, short of the 20 s interval. The next wait
        // brings it to 21.25 s. Counted in game time it would still be at about half a second.
        Wait(10.0f);
        EXPECT_FALSE(Ads().IsInterstitialAdReady(false)) << c.name << ": 10 s of the 20 s interval";
        Wait(10.5f);
        EXPECT_TRUE(Ads().IsInterstitialAdReady(false)) << c.name << ": the interval ran out in real time";
        harness.reset();
    }
}

TEST_F(AdsManagerTest, OnAFirstRunAWatchedRewardedAdDoesNotRestartTheFirstInterstitialDelay) {
    const nlohmann::json firstDelay = {{"useCustomFirstInterDelay", true}, {"firstInterstitialDelay", 60}, {"rewardedResetDelay", true},
                                       {"mediationSdk", {{"rewardedDuration", 10}}}};
    struct RunCase {
        const char* name;
        int earlierLaunches;
        float delayAfterTheAd; ///< what is left of the wait once the rewarded ad has closed, 30 s after the start
    };
    const RunCase cases[] = {{"first run: the first delay runs on", 0, 30.0f},
                             {"later run: a full interval again", 1, 20.0f}};
    for (const RunCase& c : cases) {
        Boot(FullscreenAds(firstDelay), c.earlierLaunches);
        Wait(19.5f);
        ASSERT_TRUE(Ads().ShowRewarded([](bool) {})) << c.name;
        Wait(10.5f); // watched to the end; it closes 30 s after the start
        ASSERT_FALSE(Ads().IsInterstitialOrRewardedVisible()) << c.name;
        // The ad starts at 20 s and closes at 30 s. On a first run 30 s of the 60 s delay are
        // left, and on a later run the 20 s interval begins again. This is read half a second
        // after the close, so 29.5 and 19.5 are within the tolerance.
        EXPECT_NEAR(Ads().delayInterstitial(), c.delayAfterTheAd, 1.0f) << c.name;
        Wait(c.delayAfterTheAd + 0.5f);
        EXPECT_TRUE(Ads().IsInterstitialAdReady(false)) << c.name << ": an interstitial may show when it ends";
        harness.reset();
    }
}

} // namespace
} // namespace hh::services
