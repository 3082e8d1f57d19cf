/*
 * Checks the analytics start-up on a booted service root: the attribution provider starts while
 * frames run, not during boot, and the start-up manager reports its state once its own check has
 * ended. The harness cases therefore boot first and then advance a few frames before they look at
 * the result. What was sent is read back by event name from attribution.jsonl and analytics.jsonl.
 * One case feeds a bare AttributionProvider directly, with no harness around it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/analytics/AnalyticsSdk.h"
#include "services/analytics/AnalyticsStartupManager.h"
#include "services/analytics/AttributionProvider.h"
#include "services/analytics/MmpManager.h"
#include "services/core/QuorvelManager.h"
#include "support/LogCapture.h"
#include "support/ServicesHarness.h"

namespace hh::services {
namespace {

TEST(MmpManager, ProvidersStartWithTheMediationSdkAndReadTheDeepLink) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    MmpManager& mmp = *harness.Root().mmpManager;
    ASSERT_EQ(mmp.Providers().size(), 1u);
    EXPECT_FALSE(mmp.IsInit());
    mmp.SendEvent("early"); // the provider has not started: ignored
    int raised = 0;
    // Added after boot but before the first frame, so the listener is in place when the single
    // raise comes.
    mmp.OnMmpsInit.AddListener([&] { ++raised; });
    harness.Frames(3);
    EXPECT_TRUE(mmp.IsInit());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(mmp.attributionProvider->Started());
    EXPECT_TRUE(mmp.attributionProvider->attributionData.is_init);
    EXPECT_TRUE(mmp.attributionProvider->attributionData.is_first_session);
    mmp.SendEvent("late");
    // Comparing the whole list also shows that "early" was dropped and not kept back until the
    // provider started.
    const auto names = harness.EventNames("attribution.jsonl");
    EXPECT_EQ(names, std::vector<std::string>{"late"});
}

TEST(MmpManager, WithAttributionSwitchedOffNoProviderIsActive) {
    test::ServicesHarness harness(nlohmann::json{{"MmpAttribution", false}});
    ASSERT_TRUE(harness.Boot());
    harness.Frames(3);
    EXPECT_TRUE(harness.Root().mmpManager->Providers().empty());
    // An empty provider list still ends in the initialised state, so code that waits for IsInit is
    // not held up.
    EXPECT_TRUE(harness.Root().mmpManager->IsInit());
}

TEST(AttributionProvider, DeepLinkDataFillsTheRecord) {
    AttributionProvider provider;
    // The values arrive as text: "true" and "false" become bools, and clicked_waymark_link lands
    // in clicked_link. The map holds no site_id, so that field stays empty.
    provider.DeferredDeeplinkCallback({{"campaign_name", "winter"}, {"referrer", "ref"},
                                       {"clicked_waymark_link", "true"}, {"is_first_session", "false"}});
    EXPECT_TRUE(provider.attributionData.is_init);
    EXPECT_EQ(provider.attributionData.campaign_name, "winter");
    EXPECT_EQ(provider.attributionData.referrer, "ref");
    EXPECT_EQ(provider.attributionData.site_id, "");
    EXPECT_TRUE(provider.attributionData.clicked_link);
    EXPECT_FALSE(provider.attributionData.is_first_session);
}

TEST(AnalyticsStartupManager, ReportsTheStateOnceTheCheckEnds) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    AnalyticsStartupManager& startup = *harness.Root().analyticsStartupManager;
    std::vector<AnalyticsStartupManager::InitState> seen;
    // Before the state is known the callback waits for the check. Afterwards the flag decides:
    // false leaves a late subscriber uncalled, true calls it at once. All three callbacks fill the
    // same vector, whose size goes 0, 1, 1, 2.
    startup.OnInitHandling([&](auto state) { seen.push_back(state); }, false);
    EXPECT_TRUE(seen.empty());
    harness.Frames(3);
    EXPECT_TRUE(startup.IsInitialized());
    ASSERT_EQ(seen.size(), 1u);
    startup.OnInitHandling([&](auto state) { seen.push_back(state); }, false);
    EXPECT_EQ(seen.size(), 1u) << "already known, not asked to run";
    startup.OnInitHandling([&](auto state) { seen.push_back(state); }, true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], AnalyticsStartupManager::InitState::InitSuccessful);
}

} // namespace
} // namespace hh::services

namespace hh::services {
namespace {

TEST(AnalyticsStartupManager, MissingDependenciesAreLoggedAndEventsStillGo) {
    test::LogCapture log;
    test::ServicesHarness harness;
    // Set before Boot, so that the check made in the following frames meets it.
    harness.Settings().analyticsDependencies = sdk::DependencyStatus::UnavailableMissing;
    ASSERT_TRUE(harness.Boot());
    harness.Frames(3);
    AnalyticsStartupManager& startup = *harness.Root().analyticsStartupManager;
    EXPECT_EQ(startup.GetCurrentState(), AnalyticsStartupManager::InitState::InitFailed);
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    harness.Root().Analytics().LogEvent("later");
    const auto names = harness.EventNames("analytics.jsonl");
    EXPECT_NE(std::find(names.begin(), names.end(), "later"), names.end());
}

} // namespace
} // namespace hh::services
