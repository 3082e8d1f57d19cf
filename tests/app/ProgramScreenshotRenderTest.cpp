/*
 * Has the program draw to a PNG with the display variables emptied in every run, then examines the
 * picture, the report, the terminal output and the log. The runs cover the size and quality of the
 * picture, a stop by SIGTERM before the picture is due, the settings window drawn over the game,
 * and which lines reach the terminal. Pictures are judged by counts of colours or changed pixels
 * and not against stored images, so small differences between renderers do not matter.
 */
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/PixelImage.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

struct ScreenshotCase {
    const char* quality;
    const char* reported; ///< what the run says it drew with
};

// A screenshot has no frame budget, so "auto" keeps the high settings even on a CPU rasteriser.
TEST(ProgramScreenshot, WritesTheGalleryWithNoDisplayAtTheAskedQuality) {
    // Only auto is reported under another name than the one asked for; high and fast have to come
    // back unchanged.
    for (const ScreenshotCase& c : {ScreenshotCase{"auto", "high"}, {"high", "high"}, {"fast", "fast"}}) {
        TempDir data;
        const std::filesystem::path shot = data / "shot.png", report = data / "r.json";
        const ProgramRun run =
            RunProgram({"--gallery", "--screenshot", shot.string(), "--at", "1", "--size", "480x270", "--quality",
                        c.quality, "--data-dir", data.Path().string(), "--report", report.string()},
                       {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
        ASSERT_EQ(run.exitCode, 0) << c.quality << "\n" << run.output;
        Result<PixelImage> image = LoadImageFile(shot);
        ASSERT_TRUE(image) << image.ErrorMessage();
        EXPECT_EQ(image->width, 480);
        EXPECT_EQ(image->height, 270);
        std::set<uint32_t> colours; // a lit scene and a UI panel, not a cleared screen
        // Every ninth pixel both ways gives 54 columns by 30 rows, 1620 samples, enough to tell a
        // drawn scene from a flat one.
        for (int y = 0; y < image->height; y += 9)
            for (int x = 0; x < image->width; x += 9) {
                glm::u8vec4 p = image->At(x, y);
                // Packs red, green and blue into one number, as 0xRRGGBB, so that the set counts
                // distinct colours. Alpha is left out, so pixels that differ only there count
                // once.
                colours.insert(static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b));
            }
        EXPECT_GT(colours.size(), 50u) << c.quality;
        const nlohmann::json parsed = nlohmann::json::parse(ReadFile(report));
        EXPECT_EQ(parsed["graphics"]["quality"], c.reported) << c.quality;
        EXPECT_NE(parsed["graphics"]["backend"], "SDL window");
    }
}

} // namespace
} // namespace hh::test

namespace hh::test {
namespace {

TEST(ProgramScreenshot, AScreenshotFarInTheFutureCanBeStoppedBySigterm) {
    TempDir data;
    // The picture is due after a day of game time, so within this test only the signal can end the
    // run.
    StartedProgram program({"--verbose", "--screenshot", (data / "shot.png").string(), "--at", "86400", "--size",
                            "320x180", "--data-dir", data.Path().string()},
                           data / "out.txt", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    // Starting the graphics can be slow, hence the long limit. Signalling sooner would test the
    // start-up and not the wait for the picture.
    ASSERT_TRUE(program.WaitForOutput("display:", std::chrono::seconds(30))) << program.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto sent = std::chrono::steady_clock::now();
    program.Signal(SIGTERM);
    const std::optional<int> exitCode = program.WaitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(exitCode) << "the screenshot run ignored SIGTERM";
    EXPECT_LT(std::chrono::steady_clock::now() - sent, kSignalledStopBound);
    EXPECT_EQ(*exitCode, 128 + SIGTERM) << program.Output();
    EXPECT_FALSE(std::filesystem::exists(data / "shot.png")) << "stopped before its time: no picture";
}

// The settings window is drawn over the game's centre, so --open-settings changes most of it and nothing else does.
TEST(ProgramScreenshot, OpenSettingsShowsTheSettingsWindowOverTheGame) {
    // Filled in the order of the loop below: index 0 is the plain game and index 1 the one with
    // the settings window.
    std::vector<PixelImage> shots;
    for (const bool open : {false, true}) {
        // Both runs start from an empty data directory and take the picture at the same game time,
        // so the option is the one intended difference between them.
        TempDir data;
        std::vector<std::string> args = {"--screenshot", (data / "shot.png").string(), "--at", "1", "--size",
                                         "320x180", "--data-dir", data.Path().string()};
        if (open)
            args.push_back("--open-settings");
        const ProgramRun run = RunProgram(args, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output, "") << "no warning: this run has a settings window";
        Result<PixelImage> image = LoadImageFile(data / "shot.png");
        ASSERT_TRUE(image) << image.ErrorMessage();
        shots.push_back(std::move(*image));
    }
    int changed = 0, total = 0;
    // Samples x from 120 to 198 and y from 60 to 118 in steps of two, around the centre (160, 90)
    // of the 320x180 picture. That is 40 by 30, so total ends at 1200 and more than 600 samples
    // have to change.
    for (int y = 60; y < 120; y += 2)
        for (int x = 120; x < 200; x += 2, ++total) {
            const glm::ivec4 a(shots[0].At(x, y)), b(shots[1].At(x, y));
            // The three channel differences are added before the comparison. Going from (100, 100,
            // 100) to (120, 120, 120) gives exactly 60 and does not count, so slight drawing
            // differences between two runs are ignored.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
        }
    EXPECT_GT(changed, total / 2) << changed << " of " << total << " centre pixels changed";
}

// The terminal is for what a player must act on: the SDK stand-ins' chatter and the engine's statistics go to the log
// file only, unless asked for with --verbose.
TEST(ProgramScreenshot, TheTerminalShowsNoInfoLinesWhichTheLogFileKeeps) {
    // Pieces of lines from several parts of the program. The last is the level tag itself, so a
    // quiet run may print no info line whatever its source.
    const char* const chatter[] = {"[Orvix] QuorvelManager : Initialize !", "[Social] app activated",
                                   "glyphs, ", "navigation: ", "screenshot written to", "[info]"};
    for (const bool verbose : {false, true}) {
        TempDir data;
        std::vector<std::string> args = {"--screenshot", (data / "shot.png").string(), "--at", "0.5", "--size",
                                         "320x180", "--data-dir", data.Path().string()};
        if (verbose)
            args.push_back("--verbose");
        const ProgramRun run = RunProgram(args, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The data directory is new for each run, so the lines found in this log come from this
        // run.
        const std::string log = ReadFile(data / "haulhero.log");
        for (const char* line : chatter) {
            EXPECT_NE(log.find(line), std::string::npos) << line << " is missing from the log file";
            // Compares presence with the flag, so one check covers both sides: the line has to be
            // absent without --verbose and present with it.
            EXPECT_EQ(run.output.find(line) != std::string::npos, verbose) << line << ", verbose " << verbose << ":\n"
                                                                           << run.output;
        }
    }
}

} // namespace
} // namespace hh::test
