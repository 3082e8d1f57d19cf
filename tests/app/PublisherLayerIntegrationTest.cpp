#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "support/LocalHttpServer.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

/// The shipped assets with the publisher configuration changed by a JSON merge patch.
void CopyAssetsWithConfig(const std::filesystem::path& to, const nlohmann::json& patch) {
    std::filesystem::copy(HH_TEST_ASSETS, to, std::filesystem::copy_options::recursive);
    const std::filesystem::path config = to / "Resources" / "QuorvelConfigData.json";
    nlohmann::json json = nlohmann::json::parse(ReadFile(config));
    json.merge_patch(patch);
    WriteFile(config, json.dump(2));
}

std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(PublisherLayer, AHeadlessRunReportsAdsAndPostsItsSession) {
    LocalHttpServer server;
    TempDir dir;
    CopyAssetsWithConfig(dir / "assets", {{"requestBaseUrl", server.BaseUrl()}});
    const ProgramRun run = RunProgram({"--headless", "--seconds", "100", "--assets", (dir / "assets").string(),
                                       "--data-dir", (dir / "data").string(), "--report", (dir / "r.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json report = nlohmann::json::parse(ReadFile(dir / "r.json"));
    ASSERT_TRUE(report.contains("ads")) << report.dump();
    EXPECT_GE(report["ads"]["banner"].get<int>(), 1);
    EXPECT_EQ(report["ads"]["interstitial"], 0);
    EXPECT_EQ(report["ads"]["rewarded"], 0);
    EXPECT_EQ(report["errors"], 0) << run.output;

    bool impression = false;
    for (const auto& line : JsonLines(dir / "data" / "analytics.jsonl"))
        impression = impression || line["event"] == "ad_impression";
    EXPECT_TRUE(impression);

    ASSERT_TRUE(server.WaitForRequests(1, 5000)) << run.output;
    const auto request = server.Requests().front();
    EXPECT_EQ(request.path, "/6/analytics/session");
    const nlohmann::json posted = nlohmann::json::parse(request.body);
    EXPECT_EQ(posted["session"]["events"]["banner_show"].get<int>(), report["ads"]["banner"].get<int>());
    EXPECT_EQ(posted["session"]["is_first"], true);
}

TEST(PublisherLayer, ABadConfigurationStopsTheRunNamingTheFileAndKey) {
    TempDir dir;
    CopyAssetsWithConfig(dir / "assets", {{"InterstitialInterval", "often"}});
    const ProgramRun run = RunProgram({"--headless", "--frames", "5", "--assets", (dir / "assets").string(),
                                       "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("QuorvelConfigData.json: InterstitialInterval"), std::string::npos) << run.output;
}

} // namespace
} // namespace hh::test
