/*
 * Runs the whole program headless with its bot playing, and judges each run by what it leaves
 * behind: the JSON report, the analytics file and the session posted to a local HTTP server.
 * RunProgram gives back the exit code and the printed output, and the report is read only after
 * that code has been checked. Each test has its own temporary folders, so no save passes from one
 * test to another. Inside the first test the order of the blocks matters, because the last one
 * starts the program again on the data the first run saved.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "support/LocalHttpServer.h"
#include "support/PublisherAssets.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

/// Game seconds in which the bot finishes the first level under seed 1 with some margin.
constexpr const char* kFirstLevelSeconds = "300";

/// Counts the analytics events of a run by name.
std::map<std::string, int> EventCounts(const std::filesystem::path& analytics) {
    // An event that was never logged is missing from this map instead of being there with 0, so
    // callers have to ask count() before at(). Two ad_impression lines and one other event give
    // one entry of 2 and one of 1.
    std::map<std::string, int> counts;
    for (const auto& line : JsonLines(analytics))
        ++counts[line["event"].get<std::string>()];
    return counts;
}

// One bot run through the first level on a fresh data dir (the longest run of the suite, so everything it leaves
// behind is checked here): the report, the analytics events, the posted session and a second run on the same data.
TEST(Autoplay, FinishesTheFirstLevelReportsItAndGoesOnFromTheSaveNextTime) {
    // The server comes first because its address goes into the copied configuration before the
    // program starts, and it has to go on listening until the posted session has been checked
    // further down.
    LocalHttpServer server;
    TempDir dir;
    const std::filesystem::path assets = dir / "assets";
    const std::filesystem::path data = dir / "data";
    CopyAssetsWithConfig(assets, {{"requestBaseUrl", server.BaseUrl()}});
    // The publisher's test profile, so train taps meet interstitials as on a phone.
    const ProgramRun run = RunProgram({"--headless", "--autoplay", "--seed", "1", "--seconds", kFirstLevelSeconds,
                                       "--assets", assets.string(), "--data-dir", data.string(), "--report",
                                       (dir / "r.json").string(), "--publisher-profile", "publisher-test"});
    // Fatal on purpose: after a failed run the report may not exist, and parsing it would throw
    // and hide the program's own output.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
    {
        SCOPED_TRACE("the report");
        EXPECT_EQ(report["levels_completed"], 1) << report.dump(2);
        // Levels count from zero here, as in the posted session below, where the game that was won
        // has level 0. One completed level therefore leaves the run in level 1.
        EXPECT_EQ(report["level"], 1);
        EXPECT_EQ(report["scene"], "Assets/GameMain/Scenes/Main2.scene.json");
        EXPECT_GT(report["delivered"].get<int>(), 0);
        EXPECT_GE(report["repetitions"].get<int>(), 99) << "level 1 needs Strength 100";
        EXPECT_TRUE(report["partners"][0]["unlocked"].get<bool>()) << "the first partner asks for Strength 25";
        EXPECT_GE(report["battery"]["level"].get<int>(), 2) << "unlocking grants level 1; the bot bought more";
        EXPECT_GT(report["powerups_taken"].get<int>(), 0);
        EXPECT_GT(report["ads"]["interstitial"].get<int>(), 0) << "train taps ask for interstitials";
        EXPECT_GT(report["ads"]["rewarded"].get<int>(), 0) << "power-ups are claimed behind rewarded ads";
        EXPECT_EQ(report["errors"], 0) << run.output;
    }
    {
        SCOPED_TRACE("the bot's presses through the UI");
        const nlohmann::json& bot = report["bot"];
        ASSERT_TRUE(bot.is_object()) << report.dump(2);
        for (const char* key : {"train", "release", "batteryUpgrade", "partnerUnlock", "partnerUpgrade", "partnerClose",
                                "powerUpClaim", "randomReward", "notPressable"})
            EXPECT_TRUE(bot.contains(key) && bot[key].is_number_integer()) << key << " in " << bot.dump();
        // Every repetition came from a tap on the train button; the last one may still be under way at the end.
        const int taps = bot["train"].get<int>();
        const int repetitions = report["repetitions"].get<int>();
        // With 100 repetitions in the report, 100 or 101 taps pass. 102 would mean a tap that
        // trained nothing, and 99 a repetition that came from somewhere other than the button.
        EXPECT_TRUE(taps == repetitions || taps == repetitions + 1)
            << taps << " taps, " << repetitions << " repetitions";
        EXPECT_GE(bot["release"].get<int>(), 5) << "the bot lets go of cheap weights to make room for better ones";
        EXPECT_GE(bot["partnerUnlock"].get<int>(), 1);
        EXPECT_GE(bot["batteryUpgrade"].get<int>(), 1);
        EXPECT_GE(bot["powerUpClaim"].get<int>(), report["powerups_taken"].get<int>());
        EXPECT_GT(bot["randomReward"].get<int>(), 0);
        // An exact sum, so it fails both ways: 6 claims and 2 random rewards need 8 rewarded ads.
        // A ninth ad would have come without a tap, and a seventh as the last would mean a tap
        // that brought no ad.
        EXPECT_EQ(report["ads"]["rewarded"].get<int>(),
                  bot["powerUpClaim"].get<int>() + bot["randomReward"].get<int>())
            << "every rewarded ad was asked for by a tap on a reward button";
    }
    {
        SCOPED_TRACE("analytics.jsonl");
        const std::map<std::string, int> events = EventCounts(data / "analytics.jsonl");
        // at() throws on a missing name, so the count() test turns an event that never came into 0
        // and lets the expectation report it.
        EXPECT_GT(events.count("ad_impression") ? events.at("ad_impression") : 0, 0);
        EXPECT_EQ(events.count("quorvel_level_finished") ? events.at("quorvel_level_finished") : 0, 1);
    }
    {
        SCOPED_TRACE("the posted session");
        // Fatal, because front() below needs at least one received request.
        ASSERT_TRUE(server.WaitForRequests(1, 5000)) << run.output;
        const ReceivedRequest request = server.Requests().front();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/6/analytics/session");
        EXPECT_NE(request.contentType.find("application/json"), std::string::npos) << request.contentType;
        const nlohmann::json games = nlohmann::json::parse(request.body)["session"]["games"];
        // The won level and the one entered after it, which has only its START status because the
        // run ended inside it. The size check is fatal since both entries are indexed next.
        ASSERT_EQ(games.size(), 2u) << request.body;
        EXPECT_EQ(games[0]["level"], 0);
        EXPECT_EQ(games[0]["status"], "WIN");
        EXPECT_EQ(games[1]["level"], 1);
        EXPECT_EQ(games[1]["status"], "START");
    }
    {
        SCOPED_TRACE("a second run on the same data");
        // Reuses the data folder but writes to again.json. Five seconds of play can add to the
        // saved numbers, so strength and battery are compared with "at least", while the partners'
        // unlocked flags have to match exactly.
        const ProgramRun again = RunProgram({"--headless", "--autoplay", "--seed", "1", "--seconds", "5", "--assets",
                                             assets.string(), "--data-dir", data.string(), "--report",
                                             (dir / "again.json").string()});
        ASSERT_EQ(again.exitCode, 0) << again.output;
        const nlohmann::json next = nlohmann::json::parse(ReadFile(dir / "again.json"));
        EXPECT_EQ(next["level"], 1);
        EXPECT_EQ(next["scene"], "Assets/GameMain/Scenes/Main.scene.json") << "a run always starts in the first scene";
        EXPECT_GE(next["strength"].get<int>(), report["strength"].get<int>());
        for (size_t i = 0; i < report["partners"].size(); ++i) {
            EXPECT_EQ(next["partners"][i]["unlocked"], report["partners"][i]["unlocked"]) << i;
            EXPECT_GE(next["partners"][i]["strength"].get<int>(), report["partners"][i]["strength"].get<int>()) << i;
        }
        EXPECT_GE(next["battery"]["level"].get<int>(), report["battery"]["level"].get<int>());
    }
}

// Passes neither --assets nor --publisher-profile, unlike the test above, so the program plays
// with its own defaults.
TEST(Autoplay, WithTheShippedConfigurationNoAdInterruptsPlayAndRewardedCardsAreStillTaken) {
    TempDir dir;
    const ProgramRun run = RunProgram({"--headless", "--autoplay", "--seed", "1", "--seconds", kFirstLevelSeconds,
                                       "--data-dir", dir.Path().string(), "--report", (dir / "r.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
    EXPECT_EQ(report["ads"]["interstitial"], 0) << report["ads"].dump();
    EXPECT_EQ(report["ads"]["banner"], 0) << report["ads"].dump();
    EXPECT_GT(report["ads"]["rewarded"].get<int>(), 0) << "power-ups and the random reward come behind sponsor cards";
    EXPECT_EQ(report["ads"]["rewarded"].get<int>(),
              report["bot"]["powerUpClaim"].get<int>() + report["bot"]["randomReward"].get<int>());
    // Headless frames are 1/60 s each; the game stands still only while a short card is up.
    const nlohmann::json config =
        nlohmann::json::parse(ReadFile(std::filesystem::path(HH_TEST_ASSETS) / "Resources/QuorvelConfigData.json"));
    // Read from the configuration so that the bound on standing still below follows the card's
    // length.
    const double card = config["mediationSdk"]["rewardedDuration"].get<double>();
    EXPECT_LE(card, 5.0) << "a short card";
    // Time covered by frames minus time played. For example, 18600 frames are 310 s, and with 300
    // s of game time the game stood still for 10 s. Four cards of 3 s would allow 4 x 3.1 = 12.4
    // s, the extra 0.1 s being six frames of slack per card.
    const double stoodStill = report["frames"].get<double>() / 60.0 - report["game_time"].get<double>();
    EXPECT_LE(stoodStill, report["ads"]["rewarded"].get<double>() * (card + 0.1))
        << report["frames"] << " frames for " << report["game_time"] << " s of game time";
    EXPECT_EQ(report["errors"], 0) << run.output;
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    const auto play = [](const TempDir& dir) {
        const ProgramRun run = RunProgram({"--headless", "--autoplay", "--seed", "7", "--seconds", "40", "--data-dir",
                                           dir.Path().string(), "--report", (dir / "r.json").string()});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // has to return the state.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
        nlohmann::json state;
        // Only the state of play is compared; other parts of the report, such as the frame count
        // and the ads, are left out.
        for (const char* key : {"strength", "power", "delivered", "repetitions", "powerups_taken", "partners",
                                "battery", "weights", "guide_step", "bot"})
            state[key] = report[key];
        return state;
    };
    // Two fresh folders, so the second run cannot pick up the first one's save and start further
    // on.
    TempDir first, second;
    const nlohmann::json a = play(first);
    // Two runs in which nothing happened would be equal as well, so the first has to show some
    // play.
    EXPECT_GT(a["delivered"].get<int>(), 0) << a.dump();
    EXPECT_EQ(a, play(second));
}

} // namespace
} // namespace hh::test
