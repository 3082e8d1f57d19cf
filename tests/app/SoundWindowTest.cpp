#include <chrono>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/DiskAudio.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace hh::test {

// A window is heard: the bot's play goes to SDL's disk driver, and the file holds the music and the effects the
// report counts.
TEST(SoundWindow, ABotPlayingInAWindowIsHeardAndCounted) {
    Xvfb x;
    ASSERT_TRUE(x.Running()) << x.Error();
    TempDir dir;
    const std::filesystem::path report = dir / "r.json";
    const std::filesystem::path audio = dir / "audio.raw";
    StartedProgram game({"--verbose", "--autoplay", "--seed", "1", "--seconds", "6", "--size", "640x360",
                         "--data-dir", (dir / "data").string(), "--report", report.string()},
                        dir / "run.log",
                        {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=disk",
                         "SDL_DISKAUDIOFILE=" + audio.string()});
    const std::optional<int> exitCode = game.WaitForExit(std::chrono::seconds(120));
    ASSERT_TRUE(exitCode.has_value()) << "the run never reached 6 s of play:\n" << game.Output();
    ASSERT_EQ(*exitCode, 0) << game.Output();
    // An info line: the terminal shows warnings and errors only, the log file has every line.
    const std::string log = ReadFile(dir / "data" / "haulhero.log");
    EXPECT_NE(log.find("audio: playing on the 'disk' driver"), std::string::npos) << log;

    const nlohmann::json result = nlohmann::json::parse(ReadFile(report));
    const nlohmann::json& sound = result["sound"];
    for (const char* name : {"Main", "Tap", "WeightPickUp", "Repetition"})
        EXPECT_GT(sound.value(name, 0), 0) << name << " in " << sound.dump();
    EXPECT_EQ(result["errors"], 0) << game.Output();

    // The disk driver writes in real time: at least the seconds played, at 22050 Hz in 16 bits.
    const auto bytes = std::filesystem::file_size(audio);
    EXPECT_GE(bytes, 5u * 22050 * 2) << "bytes written";
    EXPECT_GT(Peak(ReadSamples(audio)), 3000) << "the file holds sound, not silence";
}

} // namespace hh::test
