// The real program in a window under Xvfb: the game stands still while its window is in the background (focus
// given to another window, or the window unmapped as a minimised one is) and goes on when it is back.
#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace hh::test {
namespace {

/// Game times of the program's pause and resume lines, in order.
std::vector<std::pair<std::string, std::string>> PauseLines(const std::string& output) {
    static const std::regex line(R"((paused|resumed): [^\n]* at ([0-9.]+) s of game time)");
    std::vector<std::pair<std::string, std::string>> lines;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        lines.emplace_back((*it)[1], (*it)[2]);
    return lines;
}

bool WaitForPauseLines(const StartedProgram& program, size_t count) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (PauseLines(program.Output()).size() >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(PauseWindow, TheGameStandsStillWhileTheWindowIsInTheBackground) {
    Xvfb x;
    ASSERT_TRUE(x.Running()) << x.Error();
    TempDir data;
    StartedProgram game({"--verbose", "--data-dir", data.Path().string(), "--size", "640x360"}, data / "out.txt",
                        {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER="});
    ASSERT_TRUE(game.WaitForOutput("graphics:", std::chrono::seconds(30))) << game.Output();
    std::string found;
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool search --sync --name 'Haul Hero' | head -n 1", &found), 0);
    const std::string window = found.substr(0, found.find('\n'));
    ASSERT_FALSE(window.empty()) << "no window named Haul Hero";
    std::string root;
    ASSERT_EQ(RunWithDisplay(x.Display(), "xwininfo -root | awk '/Window id/ {print $4}'", &root), 0);
    root = root.substr(0, root.find('\n'));
    ASSERT_FALSE(root.empty());

    // Focus goes to another window (the root; Xvfb runs no window manager) and comes back.
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool windowfocus --sync " + window + " sleep 0.5 windowfocus " + root), 0);
    ASSERT_TRUE(WaitForPauseLines(game, 1)) << game.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool windowfocus --sync " + window), 0);
    ASSERT_TRUE(WaitForPauseLines(game, 2)) << game.Output();
    // The window leaves the screen, as when minimised, and is shown and focused again.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool windowunmap --sync " + window), 0);
    ASSERT_TRUE(WaitForPauseLines(game, 3)) << game.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool windowmap --sync " + window + " windowfocus --sync " + window), 0);
    ASSERT_TRUE(WaitForPauseLines(game, 4)) << game.Output();

    const auto lines = PauseLines(game.Output());
    ASSERT_EQ(lines.size(), 4u) << game.Output();
    for (size_t i = 0; i < lines.size(); i += 2) {
        EXPECT_EQ(lines[i].first, "paused") << game.Output();
        EXPECT_EQ(lines[i + 1].first, "resumed") << game.Output();
        EXPECT_EQ(lines[i + 1].second, lines[i].second) << "game time moved on in the background:\n" << game.Output();
    }
    EXPECT_GT(std::stod(lines[2].second), std::stod(lines[1].second)) << "and goes on once back";
    game.Signal(SIGTERM);
    EXPECT_TRUE(game.WaitForExit(std::chrono::seconds(5)));
}

} // namespace
} // namespace hh::test
