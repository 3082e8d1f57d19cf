/*
 * Exercises the typed preference accessors against a booted harness, comparing what the static
 * calls return with what the store holds under the versioned key names. It covers types and
 * defaults, clamping of oversized numbers, unreadable text, and the counters whose increments also
 * send milestone events. Writes made straight to the store stand for values left by an earlier
 * run, and Restart shows what survives into the next one. The static calls depend on the harness's
 * root being alive, so the fixture boots it before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/storage/PrefsStore.h"
#include "services/core/QuorvelManager.h"
#include "services/data/ADataManager.h"
#include "services/data/QuorvelDataManager.h"
#include "support/LogCapture.h"
#include "support/ServicesHarness.h"

namespace hh::services {
namespace {

using Data = QuorvelDataManager;

// Gives each test its own booted harness. A fatal failure in SetUp makes GoogleTest skip the test
// body, so the bodies can use the root without checking it again.
class QuorvelDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness.Boot()); }
    // Asks the root at each call instead of keeping a reference, because Restart starts a new run.
    PrefsStore& Prefs() { return harness.Root().Prefs(); }
    size_t Count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    test::ServicesHarness harness;
};

enum class Kind { Int, String };
// One preference key: its full stored name, version digit included, and its type. The default is
// read as text so that integer and string keys share one table, and the write goes through the
// public call so that the name and type found in the store are the accessor's own choice.
struct KeyCase {
    const char* stored;
    Kind kind;
    std::function<std::string()> readDefault;
    std::string expectedDefault;
    std::function<void()> write;
};

TEST_F(QuorvelDataManagerTest, ACountStoredBeyondAnIntReadsAsTheNearestInt) {
    // The large values tell clamping from cutting to 32 bits: 2^32 + 5 would be cut to 5 and 2^40
    // to 0, yet both have to read as INT_MAX. 41 fits and comes back unchanged.
    const std::pair<int64_t, int> cases[] = {
        {int64_t{1} << 40, INT_MAX}, {(int64_t{1} << 32) + 5, INT_MAX}, {-(int64_t{1} << 40), INT_MIN}, {41, 41}};
    for (const auto& [stored, read] : cases) {
        ASSERT_TRUE(Prefs().SetInt("QUORVEL_PLAYER_LAUNCH_COUNT1", stored));
        EXPECT_EQ(Data::GetPlayerLaunchCount(), read) << stored;
    }
    // The first-launch time as far in the past as an int goes: the seconds since then saturate.
    ASSERT_TRUE(Prefs().SetInt("TIMESTAMP1", INT_MIN));
    // Now minus INT_MIN is now plus 2147483648, which is past INT_MAX for a present-day time, so
    // the difference has to be clamped too.
    EXPECT_EQ(Data::GetDiffTimestamp(), INT_MAX);
}

TEST_F(QuorvelDataManagerTest, EveryKeyHasItsStoredNameTypeAndDefault) {
    Prefs().DeleteAll(); // the creation step wrote the first-launch time
    const KeyCase cases[] = {
        {"QUORVEL_PLAYER_LAUNCH_COUNT1", Kind::Int, [] { return std::to_string(Data::GetPlayerLaunchCount()); }, "0",
         [] { Data::IncrementPlayerLaunchCount(); }},
        {"QUORVEL_PLAYER_GAME_COUNT1", Kind::Int, [] { return std::to_string(Data::GetPlayerGameCount()); }, "0",
         [] { Data::IncrementPlayerGameCount(); }},
        {"ADVERTISING_ID1", Kind::String, [] { return Data::GetAdvertisingId(); }, "",
         [] { Data::SetAdvertisingId("ad-id"); }},
        {"QUORVEL_PLAYER_SAMPLE1", Kind::String, [] { return Data::GetPlayerSample(); }, "",
         [] { Data::SetPlayerSample("1-control"); }},
        {"DRANNIK_REVENUE1", Kind::String, [] { return std::to_string(Data::GetDrannikRevenue().size()); }, "0",
         [] { Data::SetDrannikRevenue({{"BANNERnetUS", 0.00004}}); }},
        {"LANGUAGE1", Kind::String, [] { return Data::GetLanguage(); }, "EN", [] { Data::SetLanguage("FR"); }},
        {"INTERSTITIALS_NB1", Kind::Int, [] { return std::to_string(Data::GetInterstitialsNb()); }, "0",
         [] { Data::IncrementInterstitialsNb(); }},
        {"REWARDEDS_NB1", Kind::Int, [] { return std::to_string(Data::GetRewardedsNb()); }, "0",
         [] { Data::IncrementRewardedsNb(); }},
        {"DEBUG_OPENED1", Kind::Int, [] { return std::to_string(Data::GetDebugWindowOpened()); }, "0",
         [] { Data::SetDebugWindowOpened(true); }},
        {"MMP_EVENT_3_level_reached1", Kind::Int, [] { return std::to_string(Data::IsMmpEventSent("3_level_reached")); },
         "0", [] { Data::SetMmpEventSent("3_level_reached", true); }},
    };
    // The order matters: the key is shown to be absent, then the default is read, and the write
    // comes last because it ends the state in which a default can be seen.
    for (const auto& c : cases) {
        EXPECT_FALSE(Prefs().HasKey(c.stored)) << c.stored;
        EXPECT_EQ(c.readDefault(), c.expectedDefault) << c.stored;
        c.write();
        if (c.kind == Kind::Int)
            EXPECT_TRUE(Prefs().FindInt(c.stored).has_value()) << c.stored << " is stored as an integer";
        else
            EXPECT_TRUE(Prefs().FindString(c.stored).has_value()) << c.stored << " is stored as a string";
    }
    // The map is kept as compact JSON text. 0.00004 is written as 4e-05, so such a small revenue
    // is not rounded to zero on its way to the store.
    EXPECT_EQ(Prefs().GetString("DRANNIK_REVENUE1", ""), R"({"BANNERnetUS":4e-05})");
    EXPECT_EQ(*Prefs().FindInt("DEBUG_OPENED1"), 1);
}

TEST_F(QuorvelDataManagerTest, TimestampIsWrittenOnceAtTheFirstCreation) {
    const auto first = Prefs().FindInt("TIMESTAMP1");
    ASSERT_TRUE(first.has_value());
    // The stored time and this one are read at different moments, hence the few seconds of
    // tolerance.
    EXPECT_NEAR(static_cast<double>(*first), Data::GetTimestamp(), 5.0);
    // A value far from the present, so a restart that stamped the time again would be plain to
    // see.
    Prefs().SetInt("TIMESTAMP1", 1000);
    ASSERT_TRUE(harness.Restart());
    EXPECT_EQ(*harness.Root().Prefs().FindInt("TIMESTAMP1"), 1000);
    EXPECT_EQ(Data::GetDiffTimestamp(), Data::GetTimestamp() - 1000);
}

TEST_F(QuorvelDataManagerTest, BoolsAreTrueOnlyForTheStoredOne) {
    Data::SetDebugWindowOpened(true);
    EXPECT_TRUE(Data::GetDebugWindowOpened());
    // Non-zero is not enough: a stored 2 reads as false, because the accessor accepts 1 alone as
    // true.
    Prefs().SetInt("DEBUG_OPENED1", 2);
    EXPECT_FALSE(Data::GetDebugWindowOpened());
    // The two checks belong together: "EN" is returned as a default while HasLanguage still
    // reports that nothing was stored.
    EXPECT_FALSE(Data::HasLanguage());
    EXPECT_EQ(Data::GetLanguage(), "EN");
}

TEST_F(QuorvelDataManagerTest, LaunchCountStartsAtOneOnAFreshInstallAndAgainAfterAWipe) {
    EXPECT_EQ(Data::GetPlayerLaunchCount(), 0) << "the creation step does not count";
    harness.Frames(1);
    EXPECT_EQ(Data::GetPlayerLaunchCount(), 1);
    ASSERT_TRUE(harness.Restart());
    harness.Frames(1);
    EXPECT_EQ(Data::GetPlayerLaunchCount(), 2);
    // The wipe takes the count with it, so the next run counts from 0 to 1 and is treated as a
    // first launch again.
    harness.Root().Prefs().DeleteAll();
    ASSERT_TRUE(harness.Restart());
    harness.Frames(1);
    EXPECT_EQ(Data::GetPlayerLaunchCount(), 1);
    EXPECT_TRUE(harness.Root().IsFirstTimeAppLaunched());
}

TEST_F(QuorvelDataManagerTest, TheTenthInterstitialSendsItsMilestoneOnce) {
    harness.Frames(30); // the attribution provider starts with the mediation SDK
    // Eleven increments go one past the milestone, so a test for "ten or more" without a sent flag
    // would send the event twice.
    for (int i = 0; i < 11; ++i)
        Data::IncrementInterstitialsNb();
    harness.Frames(1);
    const auto attribution = harness.EventNames("attribution.jsonl");
    const auto analytics = harness.EventNames("analytics.jsonl");
    EXPECT_EQ(Count(attribution, "10_interstitials_watched"), 1u);
    EXPECT_EQ(Count(analytics, "quorvel_10_interstitials_watched"), 1u);
    // The sent mark is itself a preference, which is how a later run can know that the milestone
    // has gone out.
    EXPECT_EQ(Prefs().GetInt("MMP_EVENT_10_interstitials_watched1", 0), 1);
    EXPECT_EQ(Count(attribution, "11_interstitials_watched"), 0u);
}

TEST_F(QuorvelDataManagerTest, LevelMilestonesGoOncePerWinAndLossesOnlyLogTheFinish) {
    // Four calls give four finish events but a single milestone: the second win at level 3 finds
    // it already sent, the loss at level 5 does not earn one, and level 4 has none to mark.
    Data::IncrementLevelPlayed(3, true);
    Data::IncrementLevelPlayed(3, true);
    Data::IncrementLevelPlayed(5, false);
    Data::IncrementLevelPlayed(4, true);
    const auto analytics = harness.EventNames("analytics.jsonl");
    EXPECT_EQ(Count(analytics, "quorvel_3_level_reached"), 1u);
    EXPECT_EQ(Count(analytics, "quorvel_5_level_reached"), 0u);
    EXPECT_EQ(Count(analytics, "quorvel_level_finished"), 4u);
    EXPECT_TRUE(Data::IsMmpEventSent("3_level_reached"));
    EXPECT_FALSE(Data::IsMmpEventSent("4_level_reached"));
}

TEST_F(QuorvelDataManagerTest, RevenueTextThatDoesNotParseReadsAsEmptyWithALogLine) {
    // Four ways to be unreadable: no JSON at all, an object whose value is text instead of a
    // number, an array instead of an object, and no text.
    const char* garbage[] = {"not json", R"({"BANNER": "lots"})", "[1, 2]", ""};
    for (const char* text : garbage) {
        // A fresh capture for each text, so a line logged for the previous one cannot satisfy the
        // check.
        test::LogCapture log;
        Prefs().SetString("DRANNIK_REVENUE1", text);
        // A neighbouring key, written to show that bad revenue text costs that one value and not
        // the rest of the store.
        Prefs().SetInt("INTERSTITIALS_NB1", 4);
        EXPECT_TRUE(Data::GetDrannikRevenue().empty()) << text;
        EXPECT_TRUE(log.Contains("DRANNIK_REVENUE1")) << text;
        EXPECT_EQ(Data::GetInterstitialsNb(), 4) << "nothing else is lost";
    }
}

TEST_F(QuorvelDataManagerTest, StoredKeyAppendsTheVersion) {
    EXPECT_EQ(ADataManager::StoredKey("TIMESTAMP"), "TIMESTAMP1");
    ADataManager::SetBool("FLAG", true);
    EXPECT_EQ(Prefs().GetInt("FLAG1", 0), 1);
}

} // namespace
} // namespace hh::services
