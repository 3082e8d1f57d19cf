#pragma once
#include <chrono>
#include <filesystem>
#include <memory>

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
/// the report and returns the exit code.
class Application {
public:
    Application(Options options, std::filesystem::path executable);
    ~Application();
    int Run();

private:
    enum class Mode { Headless, Offscreen, Windowed };

    int RunWorld();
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
};

} // namespace hh::app
