// Headless launch to the main procedure's first update: the world, the framework root with the game bound as the
// program binds it, the real assets, a save file on disk. Target: median <= 100 ms. Launch to the first playable
// frame (the player shown): target median <= 250 ms from a cold start. Each benchmark reports the per-launch median
// and max (milliseconds) and the frames the launch took as counters.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameBinding.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "framework/FrameworkRoot.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"
#include "support/BenchDir.h"

namespace {

constexpr float kHeadlessFrameDelta = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;

using hh::bench::BenchDir;

/// Where a launch counts as done.
enum class Until { MainProcedure, PlayerShown };

bool Reached(hh::fw::FrameworkRoot& root, Until until) {
    const hh::fw::ProcedureManager& procedures = root.Procedure();
    if (procedures.CurrentProcedureName() != "ProcedureMain" || procedures.CurrentProcedureTime() <= 0.0f)
        return false;
    if (until == Until::MainProcedure)
        return true;
    const auto* main = root.Procedure().GetProcedure<hh::game::ProcedureMain>();
    const auto* game = main ? dynamic_cast<const hh::game::DefaultGame*>(main->CurrentGame()) : nullptr;
    return game && game->Player();
}

/// One launch, torn down as the program does; the frames it took to the point `until`, or -1.
int Launch(const std::filesystem::path& dataDir, Until until = Until::MainProcedure) {
    int frames = -1;
    hh::World world;
    hh::TweenSystem tweens(world);
    hh::app::GameBinding game =
        hh::app::MakeGameBinding(hh::app::BootContext{&world, &tweens.Tweens(), HH_BENCH_ASSETS, dataDir});
    auto& root = world.CreateObject("GameFramework")
                     .AddComponent<hh::fw::FrameworkRoot>(hh::app::FrameworkSettingsFor(game, HH_BENCH_ASSETS, dataDir));
    for (int frame = 1; frame <= kMaxFrames && !root.QuitCode(); ++frame) {
        world.Tick(kHeadlessFrameDelta);
        if (Reached(root, until)) {
            frames = frame;
            break;
        }
    }
    world.SendApplicationQuit();
    if (game.shutdown)
        game.shutdown();
    return frames;
}

/// Times one launch (only the launch: not the data folder around it) as this iteration's time.
int TimedLaunch(benchmark::State& state, const std::filesystem::path& dataDir, std::vector<double>& millis,
                Until until = Until::MainProcedure) {
    const auto started = std::chrono::steady_clock::now();
    const int frames = Launch(dataDir, until);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    state.SetIterationTime(took.count());
    millis.push_back(took.count() * 1000.0);
    if (frames < 0)
        state.SkipWithError(until == Until::MainProcedure ? "the launch did not reach the main procedure"
                                                          : "the launch did not show the player");
    return frames;
}

void Report(benchmark::State& state, std::vector<double>& millis, int frames) {
    if (millis.empty())
        return;
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["max_ms"] = millis.back();
    state.counters["frames"] = frames;
}

/// First launch: no save file yet, so the defaults are written and committed.
void BM_BootFirstLaunch(benchmark::State& state) {
    std::vector<double> millis;
    int frames = -1;
    for (auto _ : state) {
        BenchDir data;
        frames = TimedLaunch(state, data.Path(), millis);
    }
    Report(state, millis, frames);
}
BENCHMARK(BM_BootFirstLaunch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

/// A later launch: the save file exists and holds every key.
void BM_BootLaterLaunch(benchmark::State& state) {
    BenchDir data;
    Launch(data.Path());
    std::vector<double> millis;
    int frames = -1;
    for (auto _ : state)
        frames = TimedLaunch(state, data.Path(), millis);
    Report(state, millis, frames);
}
BENCHMARK(BM_BootLaterLaunch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

/// Cold start to the first frame the player can move in: no save file yet.
void BM_FirstPlayable(benchmark::State& state) {
    std::vector<double> millis;
    int frames = -1;
    for (auto _ : state) {
        BenchDir data;
        frames = TimedLaunch(state, data.Path(), millis, Until::PlayerShown);
    }
    Report(state, millis, frames);
}
BENCHMARK(BM_FirstPlayable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace

BENCHMARK_MAIN();
