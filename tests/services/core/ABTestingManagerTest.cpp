/*
 * Pins down how a player is put into an A/B group: the configured variants become versioned
 * samples with a control group in front, a draw from 0 to 1 picks one, and the pick is stored so
 * that later draws leave it alone. Each case boots its own root from a small JSON patch. A forced
 * sample in a developer build changes what is reported for the player, but not what is stored.
 */
#include <gtest/gtest.h>

#include "services/core/ABTestingManager.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "support/LogCapture.h"
#include "support/ServicesHarness.h"

namespace hh::services {
namespace {

TEST(ABTestingManager, ConvertSamplePutsTheVersionInFrontOfTheTrimmedName) {
    test::ServicesHarness harness(nlohmann::json{{"ABVersion", 3}});
    ASSERT_TRUE(harness.Boot());
    ABTestingManager& ab = *harness.Root().abTestingManager;
    EXPECT_EQ(ab.ConvertSample("control", false), "3-control");
    EXPECT_EQ(ab.ConvertSample("  B \t", false), "3-B");
    // The flag leaves out the version but not the trimming: " B " gives "B" here and would give
    // "3-B" with false.
    EXPECT_EQ(ab.ConvertSample(" B ", true), "B");
}

TEST(ABTestingManager, NoVariantsMeansNoSamplesAndAnEmptyStoredSample) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    ABTestingManager& ab = *harness.Root().abTestingManager;
    EXPECT_TRUE(ab.GetABSamples().empty());
    EXPECT_EQ(ab.GetPlayerSample(), "");
    // IsSample asks whether a sample is stored, not whether it has any text, so the empty pick
    // counts.
    EXPECT_TRUE(ab.IsSample()) << "the empty pick is stored once";
}

TEST(ABTestingManager, EachVariantGetsAnEqualShareOfTheDraw) {
    struct DrawCase {
        float draw;
        const char* sample;
    };
    // Three samples get a third each: 0.33 is below 1/3 and gives control, 0.34 is above it and
    // gives A, 0.66 is still below 2/3 and 0.67 is not. A draw of 1.0 lies past the last share and
    // gives the empty sample.
    const DrawCase cases[] = {{0.0f, "2-control"}, {0.33f, "2-control"}, {0.34f, "2-A"},
                              {0.66f, "2-A"},      {0.67f, "2-B"},       {1.0f, ""}};
    for (const auto& c : cases) {
        test::ServicesHarness harness(nlohmann::json{{"ABVersion", 2}, {"ABSamples", {"A", "B"}}});
        ASSERT_TRUE(harness.Boot());
        ABTestingManager& ab = *harness.Root().abTestingManager;
        EXPECT_EQ(ab.GetABSamples(), (std::vector<std::string>{"2-control", "2-A", "2-B"}));
        EXPECT_FLOAT_EQ(ab.GetABPercent(), 1.0f / 3.0f);
        ab.GenerateSample(c.draw);
        EXPECT_EQ(ab.GetSample(), c.sample) << "draw " << c.draw;
        // On an undecided root a draw of 0 gives control, so an unchanged result shows that the
        // first pick holds, even the empty one.
        ab.GenerateSample(0.0f); // decided once
        EXPECT_EQ(ab.GetSample(), c.sample) << "draw " << c.draw;
    }
}

TEST(ABTestingManager, ADeveloperBuildReportsTheForcedSampleWithoutStoringIt) {
    test::ServicesHarness harness(nlohmann::json{{"ABVersion", 2}, {"ABSamples", {"A", "B"}}, {"ABForcedSample", "B"}});
    ASSERT_TRUE(harness.Boot());
    // Differs from the forced B, so each getter shows which source it answers from.
    QuorvelDataManager::SetPlayerSample("2-A");
    ABTestingManager& ab = *harness.Root().abTestingManager;
    EXPECT_EQ(ab.GetPlayerSample(), "2-B");
    EXPECT_EQ(ab.GetSample(), "2-A");
    EXPECT_TRUE(ab.IsPlayerSample("B"));
    EXPECT_FALSE(ab.IsPlayerSample("A"));
    EXPECT_TRUE(ab.IsPlayerSampleContains("B"));

    harness.Settings().testBuild = false;
    // Boots again with the release setting; the stored 2-A outlives the restart and is no longer
    // hidden by the forced sample.
    ASSERT_TRUE(harness.Restart());
    EXPECT_EQ(harness.Root().abTestingManager->GetPlayerSample(), "2-A");
}

TEST(ABTestingManager, SetSampleWithNoneDeletesTheStoredSample) {
    test::ServicesHarness harness;
    ASSERT_TRUE(harness.Boot());
    ABTestingManager& ab = *harness.Root().abTestingManager;
    ab.SetSample(std::string("1-x"));
    EXPECT_EQ(ab.GetSample(), "1-x");
    ab.SetSample(std::nullopt);
    EXPECT_FALSE(ab.IsSample());
    // An empty string is stored as a sample, while nullopt removes the key: "picked nothing" and
    // "not picked yet" stay apart.
    ab.SetSample(std::string());
    EXPECT_TRUE(ab.IsSample());
}

TEST(ABTestingManager, TheSampleIsLoggedAtStartWhenAsked) {
    test::LogCapture log;
    test::ServicesHarness harness(nlohmann::json{{"ABSamples", {"A"}}, {"ABForcedSample", "A"}});
    ASSERT_TRUE(harness.Boot());
    harness.Frames(1);
    EXPECT_TRUE(log.Contains("[AB Testing] : 1-A"));
}

} // namespace
} // namespace hh::services
