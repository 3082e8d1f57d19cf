/*
 * Runs the headless program with its publisher settings changed in a private copy of the assets,
 * and with a local HTTP server in place of the real address. The first test compares three records
 * of one session: the report, the analytics file and the body posted to the server. Others check
 * how a post at quit is logged when it succeeds or fails, that the shipped configuration shows no
 * ads, and that a bad configuration or profile ends the run with exit code 3.
 */
#include <chrono>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"
#include "support/PublisherAssets.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

TEST(PublisherLayer, AHeadlessRunReportsAdsAndPostsItsSession) {
    LocalHttpServer server;
    TempDir dir;
    // The server has to exist before this, as its address goes into the copied configuration. The
    // original test assets stay untouched.
    CopyAssetsWithConfig(dir / "assets", {{"requestBaseUrl", server.BaseUrl()}});
    const ProgramRun run =
        RunProgram({"--headless", "--seconds", "100", "--assets", (dir / "assets").string(), "--data-dir",
                    (dir / "data").string(), "--report", (dir / "r.json").string(), "--publisher-profile",
                    "publisher-test"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
    ASSERT_TRUE(report.contains("ads")) << report.dump();
    EXPECT_GE(report["ads"]["banner"].get<int>(), 1);
    EXPECT_EQ(report["ads"]["interstitial"], 0);
    EXPECT_EQ(report["ads"]["rewarded"], 0);
    EXPECT_EQ(report["errors"], 0) << run.output;

    bool impression = false;
    // The file holds one JSON object per line; a single ad_impression among them is enough.
    for (const auto& line : JsonLines(dir / "data" / "analytics.jsonl"))
        impression = impression || line["event"] == "ad_impression";
    EXPECT_TRUE(impression);

    // Waits for the request to be recorded before front() is called, which needs a list that is
    // not empty.
    ASSERT_TRUE(server.WaitForRequests(1, 5000)) << run.output;
    const auto request = server.Requests().front();
    EXPECT_EQ(request.path, "/6/analytics/session");
    const nlohmann::json posted = nlohmann::json::parse(request.body);
    // The posted record and the report count the same banners separately, so they have to agree
    // whatever the number is.
    EXPECT_EQ(posted["session"]["events"]["banner_show"].get<int>(), report["ads"]["banner"].get<int>());
    // True because the data directory is new, with no earlier session in it.
    EXPECT_EQ(posted["session"]["is_first"], true);
}

// One way the server can behave when the program quits. With refuse set the program gets an
// address that takes no connection, so status and delayMs play no part.
struct QuitPostCase {
    const char* name;
    bool refuse;
    int status;
    int delayMs;
    const char* logged; ///< what the log says of the session record posted at quit, after its address
};

TEST(PublisherLayer, TheSessionRecordPostedAtQuitSaysHowItWentBeforeTheProgramEnds) {
    const QuitPostCase cases[] = {
        {"answered", false, 200, 0, " HTTP 200"},
        {"refused", true, 200, 0, ""},
        {"server error", false, 500, 0, " HTTP 500"},
        {"no answer", false, 200, 30000, " no answer"},
    };
    for (const auto& c : cases) {
        LocalHttpServer server;
        server.Respond(c.status, "{}", c.delayMs);
        const std::string base = c.refuse ? RefusingUrl() : server.BaseUrl();
        TempDir dir;
        // The 60 s request timeout is longer than the 30 s the silent server takes, so neither can
        // end the run within the 8 s allowed below. Quitting needs a shorter limit of its own.
        CopyAssetsWithConfig(dir / "assets", {{"requestBaseUrl", base}, {"requestTimeoutSeconds", 60}});
        const auto started = std::chrono::steady_clock::now();
        // Ten frames are a sixth of a second of game time, so the run goes almost straight to the
        // post made at quit.
        const ProgramRun run = RunProgram({"--headless", "--frames", "10", "--assets", (dir / "assets").string(),
                                           "--data-dir", (dir / "data").string()});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        const std::string log = ReadFile(dir / "data" / "haulhero.log");
        // Joined without a slash, so the base address has to end in one.
        const std::string address = base + "6/analytics/session";
        const bool failed = c.refuse || c.status != 200 || c.delayMs > 0;
        // The log text is compared character for character, brackets included, so a change to
        // either prefix in the program has to be made here too.
        const std::string line = std::string(failed ? "[Orvix - Request]][ERROR] " : "[Orvix - Request][DONE] ") +
                                 address + c.logged;
        EXPECT_NE(log.find(line), std::string::npos) << c.name << ": no line '" << line << "' in\n" << log;
        if (failed) {
            // This run has no --verbose, so finding the line here shows that failures reach the
            // terminal without it.
            EXPECT_NE(run.output.find(line), std::string::npos) << c.name << ": a failure is said on the terminal";
        }
        // The time covers the whole run, start-up included, and not just the wait at the end.
        EXPECT_LT(seconds, 8.0) << c.name << ": quitting waits a few seconds at most";
    }
}

TEST(PublisherLayer, ABadConfigurationStopsTheRunNamingTheFileAndKey) {
    TempDir dir;
    // A word where the setting needs a number. The message has to lead to the file and the key,
    // and the code is the same 3 as for missing assets.
    CopyAssetsWithConfig(dir / "assets", {{"InterstitialInterval", "often"}});
    const ProgramRun run = RunProgram({"--headless", "--frames", "5", "--assets", (dir / "assets").string(),
                                       "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("QuorvelConfigData.json: InterstitialInterval"), std::string::npos) << run.output;
}

TEST(PublisherLayer, TheShippedConfigurationShowsNoBanner) {
    TempDir dir;
    // Names neither assets nor a profile, so the run uses the defaults, for the same 100 s in
    // which the publisher-test profile shows a banner.
    const ProgramRun run = RunProgram({"--headless", "--seconds", "100", "--data-dir", (dir / "data").string(),
                                       "--report", (dir / "r.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
    // Compares the whole object, so a further kind of ad in the report would fail here as well as
    // a count above zero.
    EXPECT_EQ(report["ads"], (nlohmann::json{{"banner", 0}, {"interstitial", 0}, {"rewarded", 0}}));
    EXPECT_EQ(report["errors"], 0) << run.output;
    EXPECT_EQ(run.output.find("not init"), std::string::npos) << "nothing asks for the banner that is off";
}

TEST(PublisherLayer, ABadProfileStopsTheRunNamingTheProfileFileAndKey) {
    TempDir dir;
    CopyAssetsWithConfig(dir / "assets", {});
    const std::filesystem::path profile = dir / "assets" / "Resources" / "QuorvelConfigProfiles" / "publisher-test.json";
    // The rows are a word in place of a number, a negative duration inside a nested object, and
    // JSON that ends after its opening brace. For the last one only the file name is expected,
    // since no key can be read from it.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"InterstitialInterval": "often"})", profile.string() + ": InterstitialInterval: expected"},
        {R"({"mediationSdk": {"rewardedDuration": -1}})", "with " + profile.string() + ": mediationSdk: rewardedDuration"},
        {"{", profile.string()},
    };
    for (const auto& [text, named] : cases) {
        // Overwrites only the profile in each round. The main configuration stays as copied, so
        // the error has to come from the profile.
        WriteFile(profile, text);
        const ProgramRun run = RunProgram({"--headless", "--frames", "5", "--assets", (dir / "assets").string(),
                                           "--data-dir", (dir / "data").string(), "--publisher-profile",
                                           "publisher-test"});
        EXPECT_EQ(run.exitCode, 3) << text;
        EXPECT_NE(run.output.find(named), std::string::npos) << text << " gave: " << run.output;
    }
}

} // namespace
} // namespace hh::test
