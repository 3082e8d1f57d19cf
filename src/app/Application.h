#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "engine/core/Result.h"

namespace hh::fw {
class FrameworkRoot;
}

namespace hh {
class FontBakes;
class World;
} // namespace hh

namespace hh::app {

class Presenter;

/// One run of the program: builds the world and the framework, runs the frame loop until a stop condition, writes
/// the report and returns the exit code. The loop is one Step per frame, so a host that owns the loop (the browser,
/// which calls back once per animation frame) runs the same frames as Run does.
class Application {
public:
    Application(Options options, std::filesystem::path executable);
    ~Application();
    /// Start, Step until the run is over, Stop.
    int Run();

    /// Everything before the first frame; an exit code when the run ends before it (a bad option, data or display).
    std::optional<int> Start();
    /// One frame; false once the run is over (a stop condition, the window closed, the screenshot taken).
    bool Step();
    /// After the last Step: the report, the game's shutdown, and the exit code.
    int Stop();

    /// Makes Stop build the run's report even without --report (a page hands it to its script).
    void KeepReport() { m_KeepReport = true; }
    /// The report of the run, as --report writes it; filled by Stop when there is a --report or KeepReport.
    const nlohmann::json& Report() const { return m_Report; }
    /// Frames run so far and, once the player stands in a level, where (for a page that shows the run's progress).
    uint64_t FrameCount() const;
    std::optional<glm::vec3> PlayerPosition() const;
    /// Save commits so far: a host whose files need a sync (the browser's IndexedDB) syncs when it moves.
    int64_t SaveCommits() const;

private:
    enum class Mode { Headless, Offscreen, Windowed };
    struct Session;

    std::optional<int> StartWorld();
    bool ShouldStop(const World& world, const fw::FrameworkRoot& root) const;
    nlohmann::json BuildReport(const World& world, fw::FrameworkRoot& root) const;

    Options m_Options;
    std::filesystem::path m_Executable;
    std::filesystem::path m_AssetRoot;
    std::filesystem::path m_DataDir;
    Mode m_Mode = Mode::Headless;
    std::unique_ptr<FontBakes> m_FontBakes; ///< started before the display opens, taken at the first text drawn
    std::unique_ptr<Presenter> m_Presenter;
    std::chrono::steady_clock::time_point m_Started;
    std::unique_ptr<Session> m_Session;
    nlohmann::json m_Report;
    bool m_KeepReport = false;
};

} // namespace hh::app
