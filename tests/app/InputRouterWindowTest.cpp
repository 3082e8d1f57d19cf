// The real program in a window under Xvfb, driven by key presses alone: the keyboard reaches a gallery button
// through focus, and Escape with nothing focused asks for the settings window (a gallery run has none, and says so).
#include <chrono>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace hh::test {
namespace {

TEST(InputRouterWindow, TabAndEnterPressAButtonAndEscapeGoesBack) {
    Xvfb x;
    ASSERT_TRUE(x.Running()) << x.Error();
    TempDir data;
    StartedProgram program({"--verbose", "--gallery", "--data-dir", data.Path().string(), "--size", "1280x720"}, data / "out.txt",
                           {"DISPLAY=" + x.Display(), "SDL_VIDEODRIVER="});
    ASSERT_TRUE(program.WaitForOutput("gallery: button", std::chrono::seconds(30))) << program.Output();

    std::string found;
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool search --sync --name 'Haul Hero' | head -n 1", &found), 0);
    ASSERT_FALSE(found.empty()) << "no window named Haul Hero";
    const std::string window = found.substr(0, found.find('\n'));
    // The pointer rests in a corner clear of every widget, so only the keys can press anything.
    ASSERT_EQ(RunWithDisplay(x.Display(), "xdotool mousemove --window " + window +
                                              " 2 2 sleep 0.3 key Tab sleep 0.2 key Return sleep 0.2 key Escape "
                                              "sleep 0.2 key Escape"),
              0);
    EXPECT_TRUE(program.WaitForOutput("' clicked", std::chrono::seconds(10)))
        << "Tab then Enter pressed no button:\n" << program.Output();
    EXPECT_TRUE(program.WaitForOutput("back: no settings window in this run", std::chrono::seconds(10)))
        << "the first Escape drops the focus, the second goes back:\n" << program.Output();
    const std::string output = program.Output();
    size_t backs = 0;
    for (size_t at = output.find("back: "); at != std::string::npos; at = output.find("back: ", at + 1))
        ++backs;
    EXPECT_EQ(backs, 1u) << "one of the two Escapes only dropped the focus:\n" << output;
    program.Signal(SIGTERM);
    EXPECT_TRUE(program.WaitForExit(std::chrono::seconds(5)));
}

} // namespace
} // namespace hh::test
