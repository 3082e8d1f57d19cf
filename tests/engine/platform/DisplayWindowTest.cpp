/*
 * Runs the window display against a real X server, Xvfb, started once for the suite and stopped
 * after it. DISPLAY is process-wide state that every test here relies on: set-up points it at that
 * server and tear-down puts the earlier value back. Each rendering or input test opens its own
 * window, while the last one takes DISPLAY away for a single call.
 */
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Display.h"
#include "engine/render/GalleryFrame.h"
#include "engine/render/GlRenderer.h"

// POSIX leaves this declaration to the program; it is passed on so the server inherits this
// process's environment.
extern char** environ;

namespace hh {
namespace {

/// A private X server for the suite; the display number comes from the process id so parallel runs do not meet.
class DisplayWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Process id 12345 gives 100 + 345, display ":445"; the numbers run from 100 to 899.
        s_Display = ":" + std::to_string(100 + getpid() % 800);
        const char* argv[] = {"Xvfb", s_Display.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp", nullptr};
        if (posix_spawnp(&s_Server, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return;
        // The server's socket shows that it is up; substr drops the colon, so ":445" becomes X445.
        // The wait below ends after about five seconds at most.
        std::filesystem::path socket = "/tmp/.X11-unix/X" + s_Display.substr(1);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The value is copied into a string because setenv may invalidate the pointer getenv
        // returned. An unset variable is remembered as such, not as an empty one.
        const char* previous = getenv("DISPLAY");
        s_PreviousDisplay = previous ? std::optional<std::string>(previous) : std::nullopt;
        setenv("DISPLAY", s_Display.c_str(), 1);
    }
    static void TearDownTestSuite() {
        // kill with pid 0 would signal this whole process group, so the zero start value must
        // never reach it. The waitpid then reaps the child.
        if (s_Server > 0) {
            kill(s_Server, SIGTERM);
            waitpid(s_Server, nullptr, 0);
        }
        if (s_PreviousDisplay)
            setenv("DISPLAY", s_PreviousDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    // Gives null after a recorded failure, as a fatal ASSERT cannot be used in a function that
    // returns a value. Callers must check before use.
    std::unique_ptr<Display> OpenWindow() {
        DisplayConfig config;
        config.title = "window test";
        config.size = {480, 320};
        Result<std::unique_ptr<Display>> display = Display::Create(config);
        EXPECT_TRUE(display.Ok()) << display.ErrorMessage();
        return display.Ok() ? std::move(*display) : nullptr;
    }

    static inline std::string s_Display;
    static inline pid_t s_Server = 0;
    static inline std::optional<std::string> s_PreviousDisplay;
};

TEST_F(DisplayWindowTest, WindowRendersIntoItsBackBuffer) {
    std::unique_ptr<Display> display = OpenWindow();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Backend(), "SDL window");
    EXPECT_EQ(display->DrawableSize(), glm::ivec2(480, 320));
    // Zero is OpenGL's name for the window's own framebuffer.
    EXPECT_EQ(display->Framebuffer(), 0u);
    Result<std::unique_ptr<GlRenderer>> renderer = GlRenderer::Create();
    ASSERT_TRUE(renderer.Ok()) << renderer.ErrorMessage();
    RenderFrame frame;
    frame.camera.viewport = display->DrawableSize();
    // Red covers x from 0 to 240 of 480, so the probe at 100 falls inside it and the one at 400
    // outside.
    frame.overlay.AddRect({0, 0, 240, 320}, {1, 0, 0, 1});
    (*renderer)->Render(frame);
    // Read before Present, since a swap leaves the back buffer's contents undefined.
    PixelImage image = display->ReadPixels();
    display->Present();
    ASSERT_EQ(image.width, 480);
    EXPECT_EQ(image.At(100, 160), glm::u8vec4(255, 0, 0, 255));
    EXPECT_NE(image.At(400, 160), glm::u8vec4(255, 0, 0, 255));
    // The renderer goes first, while the display it draws to still exists.
    renderer->reset();
}

TEST_F(DisplayWindowTest, PumpsSdlEventsIntoInputEvents) {
    std::unique_ptr<Display> display = OpenWindow();
    ASSERT_NE(display, nullptr);
    std::vector<InputEvent> drained;
    display->PollEvents(drained); // window mapping, focus and the like
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<InputEvent> events;
    display->PollEvents(events);
    // The window system may still add events of its own ahead of these, so only the last two are
    // checked, in the order they were pushed.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].type, InputType::KeyDown);
    EXPECT_EQ(events[events.size() - 2].key, Key::Space);
    EXPECT_EQ(events.back().type, InputType::Quit);
}

TEST_F(DisplayWindowTest, NoDisplayIsOneClearError) {
    std::string saved = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    DisplayConfig config;
    Result<std::unique_ptr<Display>> display = Display::Create(config);
    // Restored before the assertions, because a failing ASSERT returns at once and would leave
    // later tests without a display.
    setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_FALSE(display.Ok());
    EXPECT_NE(display.ErrorMessage().find("no display"), std::string::npos) << display.ErrorMessage();
}

} // namespace
} // namespace hh
