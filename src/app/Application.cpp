#include "app/Application.h"

#include <cstdio>

#include "app/GameBinding.h"
#include "app/Paths.h"
#include "app/RunReport.h"
#include "app/Version.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/TweenSystem.h"
#include "framework/FrameworkRoot.h"

namespace hh::app {
namespace {

/// Headless runs advance game time by exactly this much per frame, however fast the machine is.
constexpr float kHeadlessFrameDelta = 1.0f / 60.0f;

} // namespace

Application::Application(Options options, std::filesystem::path executable)
    : m_Options(std::move(options)), m_Executable(std::move(executable)) {}

int Application::Run() {
    m_Started = std::chrono::steady_clock::now();
    if (!m_Options.headless && m_Options.screenshot.empty() && !DisplayAvailable()) {
        std::fprintf(stderr, "haulhero: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "run with --headless, or --screenshot FILE.png to render offscreen\n");
        return 2;
    }
    m_AssetRoot = ResolveAssetRoot(m_Options.assets, m_Executable);
    m_DataDir = ResolveDataDir(m_Options.dataDir);
    Log::Init(m_DataDir);
    Log::Info("Haul Hero {} — assets {}, data {}", Version(), m_AssetRoot.string(), m_DataDir.string());

    int exitCode = 0;
    {
        World world;
        if (m_Options.seed)
            world.GetRandom().Seed(*m_Options.seed);
        TweenSystem tweens(world);

        GameBinding game = MakeGameBinding(BootContext{&world, &tweens.Tweens(), m_AssetRoot, m_DataDir});
        fw::FrameworkSettings settings;
        settings.assetRoot = m_AssetRoot;
        settings.dataDir = m_DataDir;
        settings.makeProcedures = game.makeProcedures;
        settings.entranceProcedure = game.entranceProcedure;
        settings.onModulesReady = game.onFrameworkReady;
        GameObject& rootObject = world.CreateObject("GameFramework");
        auto& root = rootObject.AddComponent<fw::FrameworkRoot>(std::move(settings));

        while (!ShouldStop(world, root))
            world.Tick(kHeadlessFrameDelta);

        if (root.QuitCode())
            exitCode = *root.QuitCode();
        if (!m_Options.report.empty()) {
            nlohmann::json report = BuildReport(world, root);
            if (game.addToReport)
                game.addToReport(root, report);
            if (Status written = WriteReport(m_Options.report, report); !written) {
                Log::Error("{}", written.ErrorMessage());
                exitCode = exitCode ? exitCode : 1;
            }
        }
        world.SendApplicationQuit();
        if (game.shutdown)
            game.shutdown();
    }
    Log::Shutdown();
    return exitCode;
}

bool Application::ShouldStop(const World& world, const fw::FrameworkRoot& root) const {
    if (root.QuitCode())
        return true;
    const Clock& clock = world.GetClock();
    if (m_Options.frames && static_cast<int64_t>(clock.FrameCount()) >= *m_Options.frames)
        return true;
    if (m_Options.seconds && clock.Time() + 1e-9 >= *m_Options.seconds)
        return true;
    return false;
}

nlohmann::json Application::BuildReport(const World& world, fw::FrameworkRoot& root) const {
    const Clock& clock = world.GetClock();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Started).count();
    nlohmann::json report = {
        {"version", Version()},
        {"frames", clock.FrameCount()},
        {"game_time", clock.Time()},
        {"wall_time", wall},
        {"procedure", std::string(root.Procedure().CurrentProcedureName())},
        {"errors", Log::ErrorCount()},
        {"peak_rss_mb", PeakRssMb()},
    };
    if (const std::string scene = root.Scene().MainSceneAssetName(); !scene.empty())
        report["scene"] = scene;
    return report;
}

} // namespace hh::app
