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
    EXPECT_TRUE(result["sound"].is_object());
}

} // namespace hh::test
