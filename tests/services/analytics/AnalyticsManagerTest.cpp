/*
 * Plays short simulated sessions against an HTTP server on the same machine and checks the JSON
 * that arrives. Game and ad calls fill a session record, which is posted when the application
 * pauses or quits or when the record grows too large, and what follows goes into a new session.
 * Posting doesn't hold the frames, so a test waits for the server before it reads a request. The
 * server's requests add up over a test, so the second post is awaited as number two. The later
 * tests turn to the request manager itself: failures, timeouts and the choice of address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/RequestManager.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/data/QuorvelDataManager.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/ServicesHarness.h"

namespace hh::services {
namespace {

/// A booted layer whose session records go to a local server.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<test::ServicesHarness>(
            nlohmann::json{{"requestBaseUrl", server.BaseUrl()}, {"activeLogs", {"OrvixRequests"}}});
        ASSERT_TRUE(harness->Boot());
        // This frame counts as one of the session's load frames, so a test that counts frames has
        // to include it.
        harness->Frames(1);
    }
    AnalyticsManager& Analytics() { return *harness->Root().analyticsManager; }
    /// Sends the game to the background (the session is posted) and returns what the server got.
    nlohmann::json PostSession(size_t expectedRequests = 1) {
        // expectedRequests is the total since the server started, not the number for this call:
        // the second session of a test passes 2 and gets the body at index 1. If the wait runs
        // out, the result is a null value instead of a read past the end.
        harness->GetWorld().SendApplicationPause(true);
        EXPECT_TRUE(server.WaitForRequests(expectedRequests, 5000));
        const auto requests = server.Requests();
        return requests.size() >= expectedRequests ? nlohmann::json::parse(requests[expectedRequests - 1].body)
                                                   : nlohmann::json();
    }
    std::vector<std::string> Statuses(const nlohmann::json& records) {
        std::vector<std::string> statuses;
        for (const auto& record : records)
            statuses.push_back(record["status"]);
        return statuses;
    }

    // Declared before the harness and so destroyed after it: a layer that still posts while it
    // goes down finds the server there.
    test::LocalHttpServer server;
    std::unique_ptr<test::ServicesHarness> harness;
};

TEST_F(SessionTest, TheSessionIsPostedAsJsonToTheSessionPath) {
    const auto json = PostSession();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/6/analytics/session");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(json["device_platform"], 2);
    EXPECT_EQ(json["device_key"], harness->Root().DeviceUniqueIdentifier());
    EXPECT_EQ(json["device_advertising_id"], "");
    EXPECT_EQ(json["game_key"], harness->Root().Config().gameQuorvelId);
    EXPECT_EQ(json["game_version"], "1.4");
    EXPECT_EQ(json["sdk_version"], "2.19.1");
    EXPECT_GT(json["device_processor_count"].get<int>(), 0);
    const auto& session = json["session"];
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens. Its version digit opens the
    // third group, at index 14.
    EXPECT_EQ(session["key"].get<std::string>().size(), 36u);
    EXPECT_EQ(session["key"].get<std::string>()[14], '4') << "a version 4 UUID";
    EXPECT_EQ(session["is_first"], true);
    EXPECT_EQ(session["subplatform"], "Google");
    EXPECT_EQ(session["mediation"], "DRANNIK");
    EXPECT_EQ(session["mmp"], "WAYMARK");
    EXPECT_EQ(session["push_notif_status"], nullptr);
    EXPECT_TRUE(session.contains("waymark"));
    EXPECT_TRUE(session["waymark"].contains("clicked_waymark_link"));
    // The posted field order is the record's.
    std::vector<std::string> keys;
    // nlohmann::json sorts its keys, so the body is parsed again with the ordered type to see the
    // order in which the fields were sent.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(requests[0].body);
    for (auto it = ordered.begin(); it != ordered.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "device_key");
    EXPECT_EQ(keys.back(), "session");
}

TEST_F(SessionTest, TwoStartedLevelsOneWon) {
    Analytics().OnGameStarted(1);
    // Six frames of half a second make the 3000 ms of playtime expected for the won game.
    harness->Frames(6, 0.5f);
    Analytics().OnGameFinished(true, R"({"score":3})");
    Analytics().OnGameStarted(2);
    const auto session = PostSession()["session"];
    // Two ways of counting. A game has one record whose status changes, so the won game no longer
    // counts as a start and one remains. The level list gains an entry for each event, so both
    // starts stay in it, and the pause that ends the session adds a fourth entry.
    EXPECT_EQ(session["nb_start"], 1);
    EXPECT_EQ(session["nb_win"], 1);
    ASSERT_EQ(session["games"].size(), 2u);
    EXPECT_EQ(Statuses(session["games"]), (std::vector<std::string>{"WIN", "START"}));
    EXPECT_EQ(session["games"][0]["data"], R"({"score":3})");
    EXPECT_EQ(session["games"][0]["playtime"], 3000);
    EXPECT_EQ(Statuses(session["levelsData"]["levels"]), (std::vector<std::string>{"START", "WIN", "START", "PAUSE"}));
    EXPECT_EQ(session["levelsData"]["nb_start"], 2);
    EXPECT_EQ(session["levelsData"]["nb_win"], 1);
    EXPECT_EQ(session["levelsData"]["nb_pause"], 1);
}

TEST_F(SessionTest, ABackgroundPeriodSplitsTheSessionAndRestartsTheLevelTime) {
    Analytics().OnGameStarted(5);
    // Four frames of half a second are the 2000 ms that the PAUSE entry must carry.
    harness->Frames(4, 0.5f);
    const auto first = PostSession()["session"];
    const auto& levels = first["levelsData"]["levels"];
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1]["status"], "PAUSE");
    EXPECT_EQ(levels[1]["playtime"], 2000);
    EXPECT_FALSE(Analytics().HasSession());

    harness->GetWorld().SendApplicationPause(false);
    harness->Frames(1, 0.5f); // the first frame back counts nothing
    harness->Frames(2, 0.5f);
    const auto second = PostSession(2)["session"];
    EXPECT_NE(second["key"], first["key"]);
    EXPECT_EQ(Statuses(second["levelsData"]["levels"]), (std::vector<std::string>{"UNPAUSE", "PAUSE"}));
    // Only the two counted frames after the return, so the 2000 ms from before the pause aren't
    // carried over.
    EXPECT_EQ(second["levelsData"]["levels"][1]["playtime"], 1000);
    EXPECT_EQ(second["levelsData"]["nb_unpause"], 1);
    EXPECT_TRUE(second["games"].empty()) << "the game record closed with the first session";
}

TEST(SessionEnd, TheGameStillOpenWhenTheSessionEndsCarriesItsPlaytime) {
    struct EndCase {
        const char* name;
        bool quit; ///< the app quits; else it goes to the background
    };
    // Each way of ending gets its own server and harness, since quitting shuts the layer down and
    // the request must be the first one its server sees.
    for (const EndCase& c : {EndCase{"background", false}, EndCase{"quit", true}}) {
        test::LocalHttpServer server;
        test::ServicesHarness harness(nlohmann::json{{"requestBaseUrl", server.BaseUrl()}});
        ASSERT_TRUE(harness.Boot());
        harness.Frames(1);
        harness.Root().analyticsManager->OnGameStarted(3);
        // Five frames of half a second give the 2500 ms. The game never finishes, so its status
        // stays START and the playtime has to be filled in as the session ends.
        harness.Frames(5, 0.5f);
        if (c.quit)
            harness.Shutdown();
        else
            harness.GetWorld().SendApplicationPause(true);
        ASSERT_TRUE(server.WaitForRequests(1, 5000)) << c.name;
        const auto session = nlohmann::json::parse(server.Requests().front().body)["session"];
        ASSERT_EQ(session["games"].size(), 1u) << c.name;
        EXPECT_EQ(session["games"][0]["status"], "START") << c.name;
        EXPECT_EQ(session["games"][0]["playtime"], 2500) << c.name << ": the game's time so far";
    }
}

TEST_F(SessionTest, AFullRecordIsPostedWhenTheNextGameStartsAndANewSessionCarriesOn) {
    Analytics().OnGameStarted(1);
    Analytics().OnGameFinished(true, "{}");
    // The game record and its START and WIN entries make three, and these ads fill the record up
    // to the bound. The rewarded ad then takes it one past.
    const size_t ads = AnalyticsManager::kSessionRecordBound - 3; // with the game and its two level records
    for (size_t i = 0; i < ads; ++i)
        Analytics().AddBannerAdData(AdData{0.01f, "US", std::nullopt, "network", "unit", "spot", "banner", "c"});
    Analytics().AddRewardedAdData(AdData{});
    // Passing the bound posts nothing by itself; the record goes out at the next game's start, so
    // no game is cut in two. The second game must therefore appear only in the session that
    // follows.
    Analytics().OnGameStarted(2);
    ASSERT_TRUE(server.WaitForRequests(1, 5000)) << "the full record goes out as the second game starts";
    const auto full = nlohmann::json::parse(server.Requests()[0].body)["session"];
    EXPECT_EQ(full["ads_banner"].size(), ads);
    EXPECT_EQ(full["ads_rewarded"].size(), 1u);
    EXPECT_EQ(Statuses(full["games"]), (std::vector<std::string>{"WIN"}));
    EXPECT_EQ(Statuses(full["levelsData"]["levels"]), (std::vector<std::string>{"START", "WIN"}));

    const auto next = PostSession(2)["session"];
    EXPECT_NE(next["key"], full["key"]);
    EXPECT_TRUE(next["ads_banner"].empty());
    ASSERT_EQ(next["games"].size(), 1u);
    EXPECT_EQ(next["games"][0]["level"], 2);
    EXPECT_EQ(Statuses(next["levelsData"]["levels"]), (std::vector<std::string>{"START", "PAUSE"}));
}

TEST_F(SessionTest, APlayerWhoStaysOnOneLevelIsSplitMidGameAtTheHardBound) {
    Analytics().OnGameStarted(3);
    // The game and its start make two records; these make the record one short of the bound.
    for (size_t i = 0; i + 3 < AnalyticsManager::kSessionRecordHardBound; ++i)
        Analytics().AddInterstitialAdData(AdData{});
    EXPECT_TRUE(server.Requests().empty()) << "one short of the bound";
    Analytics().AddInterstitialAdData(AdData{});
    ASSERT_TRUE(server.WaitForRequests(1, 5000));
    const auto full = nlohmann::json::parse(server.Requests()[0].body)["session"];
    EXPECT_EQ(full["ads_interstitial"].size(), AnalyticsManager::kSessionRecordHardBound - 2);
    EXPECT_EQ(Statuses(full["levelsData"]["levels"]), (std::vector<std::string>{"START", "PAUSE"}));

    // Goes into the session that replaced the full one, which therefore holds exactly one ad.
    Analytics().AddInterstitialAdData(AdData{});
    const auto next = PostSession(2)["session"];
    EXPECT_EQ(next["ads_interstitial"].size(), 1u);
    EXPECT_EQ(Statuses(next["levelsData"]["levels"]), (std::vector<std::string>{"UNPAUSE", "PAUSE"}))
        << "the level goes on in the next session, as after a trip to the background";
}

TEST_F(SessionTest, TheFrameInWhichAnAdClosesCountsNothing) {
    Analytics().OnGameStarted(1);
    harness->Frames(2, 0.5f);
    Analytics().FullscreenAdClosed();
    // This long frame stands for the time the ad was up. If it counted, the playtime would be
    // 12000 ms; only the four half-second frames around it may count, giving 2000.
    harness->Frames(1, 10.0f);
    harness->Frames(2, 0.5f);
    const auto session = PostSession()["session"];
    EXPECT_EQ(session["levelsData"]["levels"][1]["playtime"], 2000);
}

TEST_F(SessionTest, FrameRatesAreRoundedToEven) {
    harness->Frames(9); // with the set-up's frame, the ten load frames
    // 600 frames in 10.4 s are about 57.7 a second, posted as 58, and the 10.4 s are posted as 10.
    // The load frames are used up before this, so they don't blur the measurement.
    harness->Frames(600, 10.4f / 600.0f);
    const auto session = PostSession()["session"];
    EXPECT_EQ(session["fps_no_ads"], 58);
    EXPECT_EQ(session["fps"], 58);
    EXPECT_EQ(session["fps_ads"], 0);
    EXPECT_EQ(session["time_no_ads"], 10);
    EXPECT_EQ(session["time_load"], 0);
}

TEST_F(SessionTest, AdEventsAreCounted) {
    Analytics().InterstitialShow();
    Analytics().InterstitialShow();
    Analytics().BannerClick();
    const auto session = PostSession()["session"];
    EXPECT_EQ(session["events"]["interstitial_show"], 2);
    EXPECT_EQ(session["events"]["banner_click"], 1);
}

TEST_F(SessionTest, TheRequestLogNamesTheAddressButNeverTheIdentifiers) {
    test::LogCapture log;
    // Stored before the post, so the identifier is at hand when the record is built and would turn
    // up in the log if the body were written there.
    QuorvelDataManager::SetAdvertisingId("ad-secret-id");
    PostSession();
    EXPECT_TRUE(log.Contains("[Orvix - Request][POST] " + server.BaseUrl() + "6/analytics/session"));
    EXPECT_FALSE(log.Contains(harness->Root().DeviceUniqueIdentifier()));
    EXPECT_FALSE(log.Contains("ad-secret-id"));
}

// One way for a post to fail. delayMs is how long the server holds its answer back, and refuse
// swaps its address for one that turns connections away.
struct PostFailureCase {
    const char* name;
    int status;
    int delayMs;
    bool refuse;
};

TEST(RequestManager, FailedPostsAreLoggedAndNeverHoldAFrame) {
    test::LocalHttpServer server;
    const PostFailureCase cases[] = {{"HTTP 500", 500, 0, false}, {"refused", 200, 0, true}, {"timeout", 200, 1500, false}};
    for (const auto& c : cases) {
        // In the timeout case the answer comes after 1500 ms, well beyond the 0.3 s that the
        // request is allowed.
        server.Respond(c.status, "{}", c.delayMs);
        test::LogCapture log;
        test::ServicesHarness harness(nlohmann::json{{"requestBaseUrl", c.refuse ? test::RefusingUrl() : server.BaseUrl()},
                                                     {"requestTimeoutSeconds", 0.3}});
        ASSERT_TRUE(harness.Boot());
        harness.Frames(1);
        bool completed = false;
        RequestManager& requests = *harness.Root().requestManager;
        requests.SendPost(requests.GetUrlEmpty("analytics/session"), "{}", [&](const std::string&) { completed = true; });
        double longest = 0.0;
        // Frames are run until nothing is pending. The limit of 400 rounds with 5 ms of sleep
        // allows at least 2 s, longer than the timeout, and keeps a stuck request from hanging the
        // test. The sleep lies outside the measured time.
        for (int i = 0; i < 400 && requests.PendingCount() > 0; ++i) {
            const auto before = std::chrono::steady_clock::now();
            harness.Frames(1);
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(requests.PendingCount(), 0u) << c.name;
        EXPECT_FALSE(completed) << c.name << ": the completion runs only for an answer";
        EXPECT_TRUE(log.Contains("[Orvix - Request]][ERROR] ")) << c.name;
        // The limit is below the 0.3 s timeout, so a frame that waited for its request to time out
        // would exceed it.
        EXPECT_LT(longest, 0.1) << c.name;
    }
}

TEST(RequestManager, AnEmptyBaseAddressDisablesPostingWithOneLogLine) {
    test::LogCapture log;
    test::ServicesHarness harness(nlohmann::json{{"requestBaseUrl", ""}});
    ASSERT_TRUE(harness.Boot());
    harness.Frames(1);
    RequestManager& requests = *harness.Root().requestManager;
    EXPECT_EQ(requests.GetUrlEmpty("analytics/session"), "");
    // Posting to the empty address is dropped without becoming pending. The second call is there
    // to show that the message isn't repeated.
    requests.SendPost("", "{}");
    requests.SendPost("", "{}");
    const std::string text = log.Text();
    const std::string line = "no endpoint base address is configured";
    ASSERT_NE(text.find(line), std::string::npos);
    // The first and last positions agree only if the line occurs once. The assertion before it
    // rules out the case where both searches find nothing.
    EXPECT_EQ(text.find(line), text.rfind(line)) << "said once";
    EXPECT_EQ(requests.PendingCount(), 0u);
}

TEST(RequestManager, TheDevelopmentSwitchPicksTheDevelopmentAddress) {
    // Both addresses are set, so the result shows which one the switch picks. The path is added
    // straight after the base address, which therefore has to end with a slash.
    test::ServicesHarness harness(nlohmann::json{{"requestBaseUrl", "https://prod.example/"},
                                                 {"requestDevelopmentBaseUrl", "https://dev.example/"},
                                                 {"requestDevelopment", true}});
    ASSERT_TRUE(harness.Boot());
    EXPECT_EQ(harness.Root().requestManager->GetUrlEmpty("analytics/session"), "https://dev.example/6/analytics/session");
}

TEST(RequestManager, AKnownAdvertisingIdentifierIsStored) {
    test::ServicesHarness harness;
    // Set before the boot, so it is in place when the layer asks for the identifier. It answers
    // within the call, without a later frame.
    harness.Settings().queryAdvertisingId = [](std::function<void(const std::string&)> answer) { answer("ad-42"); };
    ASSERT_TRUE(harness.Boot());
    harness.Frames(1);
    EXPECT_EQ(QuorvelDataManager::GetAdvertisingId(), "ad-42");
}

} // namespace
} // namespace hh::services
