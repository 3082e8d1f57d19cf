/*
 * Checks how small ad revenues are added up per kind until they are worth one analytics event.
 * Report builds an AdInfo and hands it to ReportAdRevenue together with the map of waiting sums,
 * and Impressions reads back what reached the analytics file. The first three tests use the
 * fixture's own map, while the last two look at the ads manager or the file it feeds, because they
 * concern a whole running layer.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/mediation/AdInfo.h"
#include "services/ads/AdRevenueReporter.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "support/ServicesHarness.h"

namespace hh::services {
namespace {

class AdRevenueReporterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness.Boot()); }
    // Returns true when this call sent an event, and false when the amount was only added to the
    // waiting sum.
    bool Report(const char* format, const char* network, const char* country, double revenue) {
        sdk::AdInfo info;
        info.adFormat = format;
        info.networkName = network;
        info.adUnitIdentifier = "unit-1";
        info.revenue = revenue;
        return ReportAdRevenue(waiting, info, country, "Drannik", harness.Root().Analytics());
    }
    std::vector<nlohmann::json> Impressions() {
        std::vector<nlohmann::json> found;
        // The file holds other events too, so only the parameters of ad impressions are kept, in
        // file order.
        for (const auto& line : harness.JsonLines("analytics.jsonl"))
            if (line["event"] == "ad_impression")
                found.push_back(line["params"]);
        return found;
    }
    test::ServicesHarness harness;
    std::map<std::string, double> waiting;
};

TEST_F(AdRevenueReporterTest, SmallRevenuesWaitUntilTheirKindCrossesTheThreshold) {
    EXPECT_FALSE(Report("BANNER", "net", "US", 0.00004));
    EXPECT_FALSE(Report("BANNER", "net", "US", 0.00004));
    // The key is format, network and country joined without a separator.
    EXPECT_NEAR(waiting["BANNERnetUS"], 0.00008, 1e-12);
    // The third amount lifts the sum from 0.00008 to 0.00012, which crosses the threshold. The
    // whole sum is sent, not just the last amount.
    EXPECT_TRUE(Report("BANNER", "net", "US", 0.00004));
    EXPECT_EQ(waiting.count("BANNERnetUS"), 0u) << "the kind leaves once reported";
    const auto impressions = Impressions();
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_NEAR(impressions[0]["value"].get<double>(), 0.00012, 1e-12);
    EXPECT_EQ(impressions[0]["ad_platform"], "Drannik");
    EXPECT_EQ(impressions[0]["ad_source"], "net");
    EXPECT_EQ(impressions[0]["ad_unit_name"], "unit-1");
    EXPECT_EQ(impressions[0]["ad_format"], "BANNER");
    EXPECT_EQ(impressions[0]["currency"], "USD");
}

TEST_F(AdRevenueReporterTest, ALargeImpressionIsReportedAtOnce) {
    EXPECT_TRUE(Report("INTER", "net", "US", 0.002));
    ASSERT_EQ(Impressions().size(), 1u);
    EXPECT_DOUBLE_EQ(Impressions()[0]["value"].get<double>(), 0.002);
    EXPECT_TRUE(waiting.empty());
}

// Two of these amounts under one key would make 0.00012 and be reported, so silence shows that the
// three keys are kept apart.
TEST_F(AdRevenueReporterTest, CountriesAndFormatsAccumulateSeparately) {
    Report("BANNER", "net", "US", 0.00006);
    Report("BANNER", "net", "FR", 0.00006);
    Report("INTER", "net", "US", 0.00006);
    EXPECT_EQ(waiting.size(), 3u);
    EXPECT_TRUE(Impressions().empty());
}

TEST_F(AdRevenueReporterTest, WaitingAmountsSurviveARestart) {
    Report("BANNER", "net", "US", 0.00007);
    // The waiting sum is stored at once, without a shutdown, and so is there for the next run.
    EXPECT_EQ(QuorvelDataManager::GetDrannikRevenue().size(), 1u);
    ASSERT_TRUE(harness.Restart());
    harness.Frames(2); // the ads start with the SDK and read what waits
    // Read from the restarted manager, since the fixture's own map would still hold the amount
    // without any storage.
    EXPECT_NEAR(harness.Root().adsManager->PendingRevenue().at("BANNERnetUS"), 0.00007, 1e-12);
}

TEST_F(AdRevenueReporterTest, ImpressionsOfTheStandInReachTheAnalyticsFile) {
    harness.Frames(60);
    // The second call serves a run that is set to refuse its first request.
    ASSERT_TRUE(harness.Root().adsManager->ShowInterstitial(nullptr, -1.0f, true) ||
                harness.Root().adsManager->ShowInterstitial(nullptr, -1.0f, true));
    harness.Frames(2);
    bool interstitial = false;
    for (const auto& params : Impressions())
        interstitial = interstitial || params["ad_format"] == "INTER";
    EXPECT_TRUE(interstitial);
}

} // namespace
} // namespace hh::services
