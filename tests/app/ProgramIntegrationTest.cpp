#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

TEST(Program, HeadlessRunWritesItsReport) {
    TempDir data;
    const ProgramRun run = RunProgram({"--headless", "--frames", "120", "--data-dir", data.Path().string(),
                                       "--report", (data / "r.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(data / "r.json"));
    EXPECT_EQ(report["frames"], 120);
    EXPECT_NEAR(report["game_time"].get<double>(), 2.0, 1e-4) << "1/60 s of game time per headless frame";
    for (const char* key : {"version", "wall_time", "procedure", "errors", "peak_rss_mb"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["errors"], 0);
}

TEST(Program, WithoutADisplayItSaysSoInOneLineAndExitsTwo) {
    TempDir data;
    const ProgramRun run =
        RunProgram({"--data-dir", data.Path().string()}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(Program, HelpListsEveryOption) {
    const ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--gallery", "--screenshot", "--at", "--size",
                               "--quality", "--data-dir", "--assets", "--report", "--seed", "--help", "--version"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(Program, BadCommandLinesExitTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frames", "0"}, {"--size", "big"}, {"--frames", "3", "--seconds", "1"},
          {"--quality", "ultra"}, {"--no-such-option"}})
        EXPECT_EQ(RunProgram(args).exitCode, 2) << args[0];
}

} // namespace
} // namespace hh::test

namespace hh::test {
namespace {

TEST(Program, AnUnreachableDisplayIsOneClearErrorWithTheHeadlessHint) {
    TempDir data;
    const ProgramRun run = RunProgram({"--data-dir", data.Path().string(), "--frames", "5"},
                                      {"DISPLAY=:987", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("haulhero: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

} // namespace
} // namespace hh::test
