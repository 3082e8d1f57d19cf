// The real game on screen: level 1 from an empty save, offscreen at 1280x720 in the quality a window picks on a CPU
// rasteriser (fast), with the player and both partners working, 60 weights dragged on cables and the whole HUD
// (counters, carry bar, release buttons, bubble, reward widgets, banner). Target: median frame (simulation + render,
// waited for with glFinish, presented without a read-back) <= 16.7 ms with LP_NUM_THREADS=2.
//
// Counters: median_ms and p90_ms of whole frames; cpu_ms, the CPU time of all threads per frame, and main_cpu_ms the
// main thread's part of it (the rest is the rasteriser's threads, which start on a pass only once it is flushed, so
// the two add up rather than overlap); sim_ms and render_ms split them; build_3d_ms and build_ui_ms are the CPU work
// of filling the frame; pass_*_ms come from the renderer's pass timer on every other frame; ui_share_% is the UI (its
// draw list and its pass) over the frame's rendering; 3d_only_ms and ui_only_ms draw the last view without the HUD and
// the HUD alone (at a scene scale below 100 % the HUD alone still pays the stretch); ui_pass_alone_ms is the HUD's
// pass alone, waited for, and ui_pass_cpu_ms the CPU time of all threads it adds to a frame; triangles and triangles_3d are
// those of a whole frame and of its 3D part alone; lanes_per_px and lanes_3d_per_px are fragment shader invocations
// per screen pixel of the same two (where the driver has pipeline statistics; a software rasteriser shades whole
// blocks, so they count what its fragment work costs). The benchmark's own time column averages both kinds of frame;
// read the counters.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Presenter.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "render/GameOnScreen.h"
#include "render/LoadedLevel.h"
#include "render/ShaderLanes.h"
#include "support/BenchDir.h"

namespace hh::bench {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
/// Frames played after the set-up before timing, so cables have settled and the partners walk.
constexpr int kWarmUpFrames = 30;
/// Frames of the view alone, without the HUD and the HUD alone.
constexpr int kSoloFrames = 12;
/// Frames of the HUD's pass alone, each beside one without it.
constexpr int kHudPassFrames = 60;

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// CPU time of every thread of the process (the rasteriser's included): steadier than wall time on a busy machine.
double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

struct FrameFigures {
    std::vector<double> sim, worldBuild, uiBuild, gl, frame;
    std::vector<double> shadowPass, worldPass, overlayPass, preparePass;
};

void BM_GameFrame(benchmark::State& state) {
    const BenchDir data;
    const float sceneScale = static_cast<float>(state.range(0)) / 100.0f;
    Result<std::unique_ptr<app::Presenter>> presenter =
        app::Presenter::Create(DisplayMode::Offscreen, kScreen, app::GraphicsQuality::Fast, sceneScale);
    if (!presenter) {
        state.SkipWithError(presenter.ErrorMessage().c_str());
        return;
    }
    (void)Log::Init(data.Path(), true); // warnings and errors still reach stderr
    GameOnScreen screen(std::move(*presenter), data.Path());
    LoadedLevel level;
    std::string error = "the publisher layer did not start";
    if (!screen.PublisherStarted() || !level.SetUp(screen, error)) {
        state.SkipWithError(error.c_str());
        Log::Shutdown();
        return;
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        level.BeforeFrame(screen.GetWorld());
        screen.Simulate();
        screen.Render();
        glFinish();
    }

    // Frames alternate: the even ones as the program draws them, the odd ones with each GL pass waited for and timed
    // (which serialises the frame a little), so the figures and the breakdown come from the same stretch of play.
    GlRenderer& gl = screen.Gl();
    FrameFigures figures;
    std::vector<double> dragged;
    int frameIndex = 0;
    double cpuMs = 0.0, mainMs = 0.0;
    for (auto _ : state) {
        level.BeforeFrame(screen.GetWorld());
        dragged.push_back(level.Dragged());
        const bool timePasses = frameIndex++ % 2 == 1;
        gl.SetPassTiming(timePasses);
        const double cpuStart = ProcessCpuMs();
        const double mainStart = ThreadCpuMs();
        const Clock::time_point started = Clock::now();
        screen.Simulate();
        const Clock::time_point simulated = Clock::now();
        screen.Render();
        glFinish();
        const double frameMs = MillisSince(started);
        if (!timePasses) {
            cpuMs += ProcessCpuMs() - cpuStart;
            mainMs += ThreadCpuMs() - mainStart;
        }
        state.SetIterationTime(frameMs / 1000.0);
        if (timePasses) {
            const PassTimes& passes = gl.Stats().passTimes;
            figures.preparePass.push_back(passes.prepare);
            figures.shadowPass.push_back(passes.shadow);
            figures.worldPass.push_back(passes.world);
            figures.overlayPass.push_back(passes.overlay);
            continue;
        }
        const double simMs = std::chrono::duration<double, std::milli>(simulated - started).count();
        figures.sim.push_back(simMs);
        figures.worldBuild.push_back(screen.LastWorldBuildMs());
        figures.uiBuild.push_back(screen.LastUiBuildMs());
        figures.gl.push_back(frameMs - simMs - screen.LastWorldBuildMs() - screen.LastUiBuildMs());
        figures.frame.push_back(frameMs);
    }
    gl.SetPassTiming(false);
    const RenderStats stats = gl.Stats();

    // The same view alone: its 3D part without the HUD, and the HUD over an empty scene.
    RenderFrame world, hud;
    screen.BuildFrame(world, kScreen);
    hud.camera = world.camera;
    hud.overlay = world.overlay;
    world.overlay.Clear();
    std::vector<double> worldOnly, hudOnly;
    for (int i = 0; i < kSoloFrames; ++i)
        for (auto [frame, times] : {std::pair{&world, &worldOnly}, std::pair{&hud, &hudOnly}}) {
            const Clock::time_point started = Clock::now();
            gl.Render(*frame);
            glFinish();
            times->push_back(MillisSince(started));
        }
    // The HUD's pass alone: its lap, waited for on both sides, and the CPU time of every thread a frame of the HUD
    // takes over the same frame without it (the rasteriser's work, which a busy machine stretches far more in wall
    // time than in CPU time).
    RenderFrame bare = hud;
    bare.overlay.Clear();
    std::vector<double> hudPass, hudCpu, bareCpu;
    gl.SetPassTiming(true);
    for (int i = 0; i < kHudPassFrames; ++i)
        for (auto [frame, cpu] : {std::pair{&hud, &hudCpu}, std::pair{&bare, &bareCpu}}) {
            const double cpuStart = ProcessCpuMs();
            gl.Render(*frame);
            glFinish();
            cpu->push_back(ProcessCpuMs() - cpuStart);
            if (frame == &hud)
                hudPass.push_back(gl.Stats().passTimes.overlay);
        }
    gl.SetPassTiming(false);
    // Shader lanes per pixel of the whole frame and of its 3D part, and the triangles of the 3D part.
    const double pixels = static_cast<double>(kScreen.x) * static_cast<double>(kScreen.y);
    RenderFrame whole = world;
    whole.overlay = hud.overlay;
    // The HUD alone between them changes the shadow casters, so each draws its shadow map as a moving game does.
    gl.Render(hud);
    const std::optional<uint64_t> frameLanes = FragmentInvocations([&] { gl.Render(whole); });
    gl.Render(hud);
    const std::optional<uint64_t> worldLanes = FragmentInvocations([&] { gl.Render(world); });
    const int64_t worldTriangles = gl.Stats().triangles;

    const double frameMedian = Percentile(figures.frame, 0.5);
    const double uiMs = Mean(figures.uiBuild) + Mean(figures.overlayPass);
    const double passTotal = Mean(figures.preparePass) + Mean(figures.shadowPass) + Mean(figures.worldPass) +
                             Mean(figures.overlayPass);
    state.counters["median_ms"] = frameMedian;
    state.counters["main_cpu_ms"] = mainMs / static_cast<double>(std::max<size_t>(figures.frame.size(), 1));
    state.counters["p90_ms"] = Percentile(figures.frame, 0.9);
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(std::max<size_t>(figures.frame.size(), 1));
    state.counters["sim_ms"] = Percentile(figures.sim, 0.5);
    state.counters["render_ms"] = Percentile(figures.frame, 0.5) - Percentile(figures.sim, 0.5);
    state.counters["build_3d_ms"] = Mean(figures.worldBuild);
    state.counters["build_ui_ms"] = Mean(figures.uiBuild);
    state.counters["gl_ms"] = Percentile(figures.gl, 0.5);
    state.counters["pass_prep_ms"] = Mean(figures.preparePass);
    state.counters["pass_shadow_ms"] = Mean(figures.shadowPass);
    state.counters["pass_3d_ms"] = Mean(figures.worldPass);
    state.counters["pass_ui_ms"] = Mean(figures.overlayPass);
    // The UI's share: building its draw list plus its GL pass, over the frame's simulation-free part.
    state.counters["ui_share_%"] =
        100.0 * uiMs / (Mean(figures.worldBuild) + Mean(figures.uiBuild) + std::max(passTotal, 1e-9));
    state.counters["3d_only_ms"] = Percentile(worldOnly, 0.5);
    state.counters["ui_only_ms"] = Percentile(hudOnly, 0.5);
    state.counters["ui_pass_alone_ms"] = Percentile(hudPass, 0.5);
    state.counters["ui_pass_cpu_ms"] = Percentile(hudCpu, 0.5) - Percentile(bareCpu, 0.5);
    state.counters["cables"] = Mean(dragged);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["triangles_3d"] = static_cast<double>(worldTriangles);
    state.counters["ui_cmds"] = stats.overlayCommands;
    if (frameLanes && worldLanes) {
        state.counters["lanes_per_px"] = static_cast<double>(*frameLanes) / pixels;
        state.counters["lanes_3d_per_px"] = static_cast<double>(*worldLanes) / pixels;
    }
    Log::Shutdown();
}
// The world at full resolution (what fast quality ships with) and drawn at 70 % and stretched, for comparison.
BENCHMARK(BM_GameFrame)
    ->ArgName("scene_scale_%")
    ->Arg(100)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(120);

} // namespace
} // namespace hh::bench
