#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {

// Headless runs are for tests and bots on machines with no one listening: no device opens, the report still counts.
TEST(Sound, AHeadlessRunOpensNoDeviceAndStillCountsItsSounds) {
    TempDir dir;
    const std::filesystem::path report = dir / "r.json";
    const std::filesystem::path audio = dir / "audio.raw";
    const ProgramRun run = RunProgram({"--headless", "--autoplay", "--seconds", "30", "--data-dir",
                                       (dir / "data").string(), "--report", report.string()},
                                      {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(audio)) << "a device was opened";
    const nlohmann::json result = nlohmann::json::parse(ReadFile(report));
    ASSERT_TRUE(result.contains("sound")) << result.dump(2);
    const nlohmann::json& sound = result["sound"];
    // What the bot does in its first half minute, each with its sound: the level's music, taps on the buttons,
    // weights picked up and delivered, repetitions and the strength they give.
    for (const char* name : {"Main", "Tap", "WeightPickUp", "Delivery", "Repetition", "StrengthUp"})
        EXPECT_GT(sound.value(name, 0), 0) << name << " in " << sound.dump();
    const int repetitions = result["repetitions"].get<int>();
    EXPECT_EQ(sound.value("StrengthUp", 0), repetitions) << "one strength-up per paid repetition";
    EXPECT_GE(sound.value("Repetition", 0), repetitions) << "an effort per lift begun, the last perhaps unfinished";
}

} // namespace hh::test
