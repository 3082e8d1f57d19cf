/*
 * Runs the program headless for 25 s on a fresh data directory and checks the JSON report it
 * writes. The run is given no player actions, so progress, battery and partners are expected at
 * their starting values, while the entity counts and timings show that the world was built and
 * simulated.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

TEST(RunReport, TellsThePlayersProgressTheBatteryAndWhatTheRunDid) {
    TempDir data;
    const ProgramRun run = RunProgram({"--headless", "--seconds", "25", "--data-dir", data.Path().string(),
                                       "--report", (data / "r.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = nlohmann::json::parse(ReadFile(data / "r.json"));
    EXPECT_EQ(report["guide_step"], 0);
    EXPECT_EQ(report["strength"], 1);
    EXPECT_EQ(report["battery"], (nlohmann::json{{"level", 0}, {"stored_power", 0}}));
    EXPECT_EQ(report["partners"], nlohmann::json::parse(R"([{"unlocked": false, "strength": 1},
                                                             {"unlocked": false, "strength": 1}])"));
    // The four counters share one expectation, so the key is printed to tell which one failed.
    for (const char* key : {"delivered", "repetitions", "powerups_taken", "levels_completed"})
        EXPECT_EQ(report[key], 0) << key;
    EXPECT_EQ(report["entities"]["Player"], 3) << "the player and its two partners";
    EXPECT_EQ(report["entities"]["Battery"], 1);
    EXPECT_EQ(report["entities"]["RewardItem"], 1) << "one power-up placed after 20 s";
    ASSERT_TRUE(report.contains("first_playable_ms"));
    const double firstPlayable = report["first_playable_ms"].get<double>();
    EXPECT_GT(firstPlayable, 0.0);
    // wall_time is in seconds, so the factor 1000 brings it to milliseconds: the first playable
    // moment must fall inside the run.
    EXPECT_LT(firstPlayable, report["wall_time"].get<double>() * 1000.0);
    EXPECT_EQ(report["errors"], 0);
}

} // namespace
} // namespace hh::test
