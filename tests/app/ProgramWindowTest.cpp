/*
 * Runs the program in a real window on an Xvfb server started for the test and acts on it from
 * outside. The click test reads a button's position from the program's log, has xdotool click
 * there, and waits for the log to confirm it. The other test sends SIGTERM to a windowed game and
 * measures how long it takes to end. The log is the only way back from the window, so both depend
 * on the wording of its lines.
 */
#include <chrono>
#include <csignal>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace hh::test {
namespace {

/// Waits until the log file holds a match of the pattern; returns the match or an empty result.
std::smatch WaitForLog(const std::filesystem::path& log, const std::regex& pattern, std::string& text) {
    // A match holds iterators into the searched string, so text belongs to the caller and has to
    // stay alive and unchanged while the result is in use.
    std::smatch match;
    // 300 tries 100 ms apart wait for about 30 s. The whole file is read again each time, so a
    // line caught half written is found complete on a later try.
    for (int attempt = 0; attempt < 300; ++attempt) {
        text = ReadFile(log);
        if (std::regex_search(text, match, pattern))
            return match;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return match;
}

TEST(ProgramWindow, OpensAWindowThatAnswersAClick) {
    Xvfb x;
    ASSERT_TRUE(x.Running()) << x.Error();
    TempDir data;
    const std::filesystem::path log = data / "run.log";
    const pid_t game = fork();
    if (game == 0) {
        // These changes happen in the child after the fork, so the environment of the test process
        // stays as it was.
        setenv("DISPLAY", x.Display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        std::freopen(log.c_str(), "w", stdout);
        // Makes stderr a duplicate of stdout's descriptor, so both share one file position and do
        // not overwrite each other in the log.
        dup2(fileno(stdout), STDERR_FILENO);
        execl(HH_TEST_BINARY, HH_TEST_BINARY, "--verbose", "--gallery", "--data-dir", data.Path().c_str(), "--size",
              "1280x720", nullptr);
        // Reached only if execl fails. _exit ends the child without running the exit handlers and
        // destructors it inherited from the test process.
        _exit(127);
    }

    std::string text;
    const std::smatch at = WaitForLog(log, std::regex(R"(button 'Normal' centre at \((\d+), (\d+)\) px)"), text);
    ASSERT_FALSE(at.empty()) << "the gallery never laid out its buttons:\n" << text;
    // Copied into strings now, because the next WaitForLog assigns to text and leaves the
    // iterators in this match invalid.
    const std::string x0 = at[1], y0 = at[2];

    std::string found;
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool search --sync --name 'Haul Hero' | head -n 1", &found), 0);
    ASSERT_FALSE(found.empty()) << "no window named Haul Hero";
    const std::string window = found.substr(0, found.find('\n'));
    // The logged position counts from the window's corner, hence --window. The short sleep gives
    // the program time to see the pointer over the button before the press.
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool mousemove --window " + window + " " + x0 + " " + y0 +
                                              " sleep 0.3 click 1"),
              0);

    const std::smatch clicked = WaitForLog(log, std::regex(R"(button 'Normal' clicked)"), text);
    // Ends and reaps the game before the click is judged, so a failed check leaves no process
    // behind.
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_FALSE(clicked.empty()) << "the click never reached the button:\n" << text;
    // Xvfb has no GPU: the window must have dropped to the settings a CPU rasteriser can draw at 60 Hz.
    if (text.find("llvmpipe") != std::string::npos) {
        EXPECT_NE(text.find("graphics: fast quality"), std::string::npos) << text;
    }
}

// Waits for the graphics line and then two seconds more, so that the signal meets a game that is
// drawing. The exit code is 143, 128 plus 15, as in a headless run.
TEST(ProgramWindow, SigtermEndsTheWindowedGameWithinASecond) {
    Xvfb x;
    ASSERT_TRUE(x.Running()) << x.Error();
    TempDir data;
    StartedProgram program({"--verbose", "--data-dir", data.Path().string(), "--size", "640x360"}, data / "out.txt",
                           {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER="});
    ASSERT_TRUE(program.WaitForOutput("graphics:", std::chrono::seconds(30))) << program.Output();
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the level scene is loaded and drawn
    const auto sent = std::chrono::steady_clock::now();
    program.Signal(SIGTERM);
    const std::optional<int> exitCode = program.WaitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(exitCode) << "the window ignored SIGTERM";
    EXPECT_LT(std::chrono::steady_clock::now() - sent, kSignalledStopBound);
    EXPECT_EQ(*exitCode, 128 + SIGTERM) << program.Output();
    EXPECT_EQ(program.Output().find("no active camera"), std::string::npos) << program.Output();
}

} // namespace
} // namespace hh::test
