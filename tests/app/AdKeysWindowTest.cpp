// Keys while a full-screen ad is up, in the real program's window under Xvfb: focus starts on the ad's close button
// (Enter leaves the ad, never opens it), and Escape closes the ad instead of opening the settings window under it.
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/PublisherAssets.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace hh::test {
namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

/// Waits until the program has printed `what` at least `times` times.
bool WaitForCount(const StartedProgram& program, const std::string& what, size_t times,
                  std::chrono::seconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (Count(program.Output(), what) >= times)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(AdKeysWindow, EnterAndEscapeLeaveTheCardAndOpenNothingUnderIt) {
    Xvfb x;
    ASSERT_TRUE(x.Running()) << x.Error();
    TempDir dir;
    const std::filesystem::path assets = dir / "assets";
    // Cards long enough that the bot, which waits each one out, leaves the keys to the test.
    CopyAssetsWithConfig(assets, {{"mediationSdk", {{"rewardedDuration", 60}}}});
    // The bot takes the random reward behind a card after 10 s of play, and takes it again while it is not earned.
    StartedProgram game({"--verbose", "--autoplay", "--seed", "1", "--size", "640x360", "--assets", assets.string(),
                         "--data-dir", (dir / "data").string()},
                        dir / "run.log", {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER="});
    const std::string shown = "rewarded ad on screen";
    const std::string leftEarly = "rewarded ad closed after";
    ASSERT_TRUE(WaitForCount(game, shown, 1, std::chrono::seconds(90))) << game.Output();
    std::string found;
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool search --sync --name 'Haul Hero' | head -n 1", &found), 0);
    const std::string window = found.substr(0, found.find('\n'));
    ASSERT_FALSE(window.empty()) << "no window named Haul Hero";

    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool windowfocus --sync " + window + " key Return"), 0);
    ASSERT_TRUE(WaitForCount(game, leftEarly, 1, std::chrono::seconds(10)))
        << "Enter did not press the close button:\n" << game.Output();
    EXPECT_NE(game.Output().find("no reward"), std::string::npos) << game.Output();

    // The next card comes from a power-up on the map or, at the latest, from the random reward a minute after the first.
    ASSERT_TRUE(WaitForCount(game, shown, 2, std::chrono::seconds(80))) << game.Output();
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool windowfocus --sync " + window + " key Escape"), 0);
    ASSERT_TRUE(WaitForCount(game, "back: closed the ad", 1, std::chrono::seconds(10))) << game.Output();
    EXPECT_EQ(Count(game.Output(), leftEarly), 2u) << game.Output();
    EXPECT_EQ(game.Output().find("back: opened the settings window"), std::string::npos) << "nothing under the ad";

    game.Signal(SIGTERM);
    EXPECT_TRUE(game.WaitForExit(std::chrono::seconds(5)));
}

} // namespace
} // namespace hh::test
