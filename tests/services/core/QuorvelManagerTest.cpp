/*
 * Boots the services layer through a harness and checks the life of its root object: created once
 * by the bootstrap, gone with its world, and absent after a configuration error. Later cases drive
 * level starts and finishes on the root and read the outcome from the analytics session, the
 * stored counters and the event names in the two provider files. The root is found through a
 * static instance(), so a result depends on which harness is alive at that point. Boot has to
 * succeed before Root() is used, and effects that belong to an update need Frames() first. Where a
 * boot message is expected, the log capture is declared ahead of the boot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/core/QuorvelBootstrapper.h"
#include "services/core/QuorvelConfig.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/social/SocialSdk.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "support/LogCapture.h"
#include "support/ServicesHarness.h"

namespace hh::services {
namespace {

// Matches whole names, so an event sent with the "quorvel_" prefix is not counted when the bare
// name is asked for.
size_t Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

TEST(QuorvelManager, TheBootstrapCreatesOneRootWithEveryServiceRegistered) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    QuorvelManager& root = harness.Root();
    EXPECT_NE(root.dataManager, nullptr);
    EXPECT_NE(root.abTestingManager, nullptr);
    EXPECT_NE(root.adsManager, nullptr);
    EXPECT_NE(root.analyticsManager, nullptr);
    EXPECT_NE(root.requestManager, nullptr);
    EXPECT_NE(root.mmpManager, nullptr);
    EXPECT_NE(root.socialManager, nullptr);
    EXPECT_NE(root.analyticsStartupManager, nullptr);
    // Taken before the second bootstrap, so a duplicate root or a stray child left by it would
    // show as a higher count.
    const size_t objects = harness.GetWorld().ObjectCount();
    // Repeating the bootstrap has to report success as well as leave the world alone; an error
    // here would fail a caller that merely ran it twice.
    ASSERT_TRUE(QuorvelBootstrapper::ExecuteQuorvelManager(harness.Services(), harness.GetWorld(), harness.Settings()));
    EXPECT_EQ(QuorvelManager::instance(), &root);
    EXPECT_EQ(harness.GetWorld().ObjectCount(), objects) << "a second bootstrap does nothing";
    EXPECT_EQ(harness.GetWorld().FindAll("QuorvelManager").size(), 1u);
}

TEST(QuorvelManager, TheRootIsGoneWithItsWorld) {
    {
        // The inner block ends the harness, and its world with it, before instance() is read
        // below.
        test::ServicesHarness harness;
        ASSERT_TRUE(harness.Boot());
    }
    EXPECT_EQ(QuorvelManager::instance(), nullptr);
}

TEST(QuorvelManager, ABadConfigurationIsAnErrorNamingFileAndKeyAndLeavesNoRoot) {
    // Each patch spoils one setting in its own way: text for a number, a misspelt key, a category
    // that does not exist, text not accepted as a hash, and a nested number out of range. The
    // second member is the key the message has to name; for the nested case that is the inner key,
    // "fillRate".
    const std::pair<nlohmann::json, const char*> cases[] = {
        {{{"InterstitialInterval", "soon"}}, "InterstitialInterval"},
        {{{"AndroidBaner", "x"}}, "AndroidBaner"},
        {{{"activeLogs", {"Everything"}}}, "activeLogs"},
        {{{"debugAccessCodeHash", "letmein1"}}, "debugAccessCodeHash"},
        {{{"mediationSdk", {{"fillRate", 2}}}}, "fillRate"},
    };
    for (const auto& [patch, key] : cases) {
        test::ServicesHarness harness(patch);
        Status booted = harness.Boot();
        // Stops here if the boot succeeded, because the error message read next belongs to a
        // failed status.
        ASSERT_FALSE(booted) << key;
        EXPECT_NE(booted.ErrorMessage().find("QuorvelConfigData.json"), std::string::npos) << booted.ErrorMessage();
        EXPECT_NE(booted.ErrorMessage().find(key), std::string::npos) << booted.ErrorMessage();
        EXPECT_EQ(QuorvelManager::instance(), nullptr) << key;
    }
}

TEST(QuorvelManager, AReleaseBuildForcesDiagnosticLogsOff) {
    // Both harnesses get these same settings, so the difference in outcome comes from testBuild,
    // which the release one clears before Boot builds the root.
    const nlohmann::json logsOn = {{"activeLogs", {"OrvixRequests", "MediationSdk"}}, {"ABDebugLog", true}};
    {
        test::ServicesHarness release(logsOn);
        release.Settings().testBuild = false;
        ASSERT_TRUE(release.Boot());
        EXPECT_EQ(release.Root().Config().activeLogs, QuorvelLogCategories::None);
        EXPECT_FALSE(release.Root().Config().ABDebugLog);
        // The parameter comes back as a pointer, so its presence is asserted before it is read.
        const std::string* disableLogs = release.Root().Mediation().ExtraParameter("disable_all_logs");
        ASSERT_NE(disableLogs, nullptr);
        EXPECT_EQ(*disableLogs, "true");
    }
    // The release harness has ended with its block, which leaves this one as the single live root.
    test::ServicesHarness developer(logsOn);
    ASSERT_TRUE(developer.Boot());
    EXPECT_TRUE(HasLogCategory(developer.Root().Config().activeLogs, QuorvelLogCategories::MediationSdk));
    EXPECT_TRUE(developer.Root().Mediation().VerboseLogging());
    EXPECT_EQ(*developer.Root().Mediation().ExtraParameter("disable_all_logs"), "false");
}

TEST(QuorvelManager, LevelStartsAndFinishesAlternate) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    QuorvelManager& root = harness.Root();
    root.OnGameFinished(true); // nothing is running
    EXPECT_EQ(QuorvelDataManager::GetPlayerGameCount(), 0);
    EXPECT_EQ(Count(harness.EventNames("analytics.jsonl"), "quorvel_level_finished"), 0u);

    root.OnGameStarted(4);
    root.OnGameStarted(9); // ignored: level 4 runs
    EXPECT_TRUE(root.HasGameStarted());
    EXPECT_EQ(root.currentLevel(), 4);
    // Two start calls give one count: the ignored start for level 9 adds neither to the stored
    // game count nor to nb_start.
    EXPECT_EQ(QuorvelDataManager::GetPlayerGameCount(), 1);
    EXPECT_EQ(root.analyticsManager->GetSession().levelsData.nb_start, 1);

    root.OnGameFinished(true, 12.5f);
    EXPECT_FALSE(root.HasGameStarted());
    const SessionData& session = root.analyticsManager->GetSession();
    ASSERT_EQ(session.games.size(), 1u);
    EXPECT_EQ(session.games[0].level, 4);
    // The plain score is wrapped into a JSON object. 12.5 has an exact binary form, so the float
    // prints without a rounding tail and the text can be compared whole.
    EXPECT_EQ(session.games[0].data, R"({"score":12.5})");
    EXPECT_EQ(Count(harness.EventNames("analytics.jsonl"), "quorvel_level_finished"), 1u);
}

TEST(QuorvelManager, TheTwentiethLaunchSendsItsEventOnceAttributionIsUp) {
    // Stored counts of 18, 19 and 20 make the restarted runs launches 19, 20 and 21, which checks
    // just before, at and just after the milestone.
    for (int launches : {18, 19, 20}) {
        test::ServicesHarness harness;
        ASSERT_TRUE(harness.Boot());
        QuorvelDataManager::SetPlayerLaunchCount(launches);
        ASSERT_TRUE(harness.Restart()); // this run is launch number launches + 1
        // Attribution is not up at boot, so the run needs some frames before the event can appear
        // in its file.
        harness.Frames(30);
        const size_t sent = Count(harness.EventNames("attribution.jsonl"), "20_game_launch");
        EXPECT_EQ(sent, launches + 1 == 20 ? 1u : 0u) << "launch " << launches + 1;
    }
}

TEST(QuorvelManager, TheRootLogsItsStart) {
    // Declared before the harness because the line is written while the root boots.
    test::LogCapture log;
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    EXPECT_TRUE(log.Contains("[Orvix] QuorvelManager : Initialize !"));
}

TEST(QuorvelManager, NoAdUnitKeysLeavesAdsOffWithAConfigurationWarning) {
    test::LogCapture log;
    // All three keys are blanked so that no ad format is left to start. The boot still succeeds:
    // missing keys give a warning, not the configuration error of the bad settings above.
    test::ServicesHarness harness(nlohmann::json{{"AndroidInterstitial", ""}, {"AndroidRewarded", ""}, {"AndroidBanner", ""}});
    ASSERT_TRUE(harness.Boot());
    EXPECT_TRUE(log.Contains("[Orvix][CONFIG][Ads] not init"));
}

TEST(QuorvelManager, TheSocialSdkStartsOnlyWithAnAppId) {
    {
        // An empty identifier is treated like the missing ad keys: the boot goes through, the SDK
        // stays inactive and a configuration line says so.
        test::LogCapture log;
        test::ServicesHarness harness(nlohmann::json{{"SocialAppId", ""}});
        ASSERT_TRUE(harness.Boot());
        harness.Frames(2);
        EXPECT_FALSE(harness.Root().Social().Activated());
        EXPECT_TRUE(log.Contains("[Orvix][CONFIG]social SDK"));
    }
    test::ServicesHarness harness(nlohmann::json{{"SocialAppId", "app"}});
    ASSERT_TRUE(harness.Boot());
    harness.Frames(2);
    EXPECT_TRUE(harness.Root().Social().Activated());
}

} // namespace
} // namespace hh::services

namespace hh::services {
namespace {

TEST(QuorvelManager, ASecondRootFromTheTemplateGoesAtOnceAndTheFirstStays) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    QuorvelManager* first = QuorvelManager::instance();
    AdsManager* ads = first->adsManager;
    auto rootTemplate = ObjectTemplate::Load(harness.Settings().resourcesRoot / "QuorvelManager.json");
    ASSERT_TRUE(rootTemplate);
    auto second = rootTemplate->Instantiate(harness.GetWorld());
    ASSERT_TRUE(second);
    EXPECT_EQ(QuorvelManager::instance(), first);
    // Had the copy's ads service woken and registered itself, the first root's pointer would now
    // lead to the copy.
    EXPECT_EQ(first->adsManager, ads) << "the copy's services never woke";
    // The instance and service pointers are checked before this frame and the object count after
    // it: the first root has to stay in place throughout, while the copy has until the end of the
    // frame to leave the world.
    harness.Frames(1);
    EXPECT_EQ(harness.GetWorld().FindAll("QuorvelManager").size(), 1u);
    // The launch is counted in a frame, not at creation, so a copy that had lived on to its first
    // update would have made this 2.
    EXPECT_EQ(QuorvelDataManager::GetPlayerLaunchCount(), 1) << "counted once";
}

TEST(QuorvelManager, FinishDataThatCannotBeWrittenEndsTheLevelWithAnEmptyObject) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(1);
    test::LogCapture log;
    harness.Root().OnGameStarted(6);
    // nlohmann's default dump throws on bytes that are not UTF-8. The finish has to survive that:
    // the level closes as lost and its game record is kept, with "{}" in place of the data.
    harness.Root().OnGameFinished(false, nlohmann::json{{"name", "\xff\xfe"}}); // not UTF-8
    EXPECT_TRUE(log.Contains("Could not generate Json from the data given at the end of level 6"));
    EXPECT_FALSE(harness.Root().HasGameStarted());
    const SessionData& session = harness.Root().analyticsManager->GetSession();
    ASSERT_EQ(session.games.size(), 1u);
    EXPECT_EQ(session.games[0].data, "{}");
    EXPECT_EQ(session.games[0].status, LevelStatus::LOSE);
}

} // namespace
} // namespace hh::services
