// The bot playing headless, as the program runs it. Targets: level 1 from an empty save at >= 50 game seconds per
// wall second, its peak resident memory (the process's, runs included) <= 128 MB; launch to the first playable frame
// <= 250 ms from a cold start. Also the per-frame cost of moving
// the two working partners on the navigation mesh (the crowd update with both partners' agents), and of one physics
// step in play.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/GameBinding.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/FrameworkRoot.h"
#include "game/data/PartnerData.h"
#include "game/entities/Player.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"
#include "game/ui/UIMainForm.h"
#include "support/BenchDir.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
/// Game seconds in which the bot finishes the first level under seed 1.
constexpr double kFirstLevelSeconds = 300.0;

using hh::bench::BenchDir;

/// A whole headless autoplay run of the program; its report.
nlohmann::json RunProgram(const std::filesystem::path& dataDir, double seconds) {
    hh::app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    options.seconds = seconds;
    options.assets = HH_BENCH_ASSETS;
    options.dataDir = dataDir;
    options.report = dataDir / "r.json";
    hh::app::Application(options, std::filesystem::path(HH_BENCH_ASSETS).parent_path() / "haulhero").Run();
    std::ifstream in(options.report);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

/// Level 1 from an empty save: game seconds per wall second over the whole run, boot included.
void BM_AutoplayLevel1(benchmark::State& state) {
    nlohmann::json report;
    double gameSeconds = 0.0, wallSeconds = 0.0; // over every run: one slow run on a busy machine weighs its share
    for (auto _ : state) {
        BenchDir data;
        report = RunProgram(data.Path(), kFirstLevelSeconds);
        state.SetIterationTime(report.value("wall_time", 0.0));
        gameSeconds += report.value("game_time", 0.0);
        wallSeconds += report.value("wall_time", 0.0);
    }
    if (!report.is_object() || report.value("levels_completed", 0) < 1 || wallSeconds <= 0.0) {
        state.SkipWithError("the bot did not finish level 1");
        return;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["frames"] = report["frames"].get<double>();
    state.counters["first_playable_ms"] = report["first_playable_ms"].get<double>();
    state.counters["peak_rss_mb"] = report["peak_rss_mb"].get<double>();
}
BENCHMARK(BM_AutoplayLevel1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

/// Cold starts (no save file) to the first frame in which the player can move, as the report measures it.
void BM_FirstPlayableColdStart(benchmark::State& state) {
    std::vector<double> millis;
    for (auto _ : state) {
        BenchDir data;
        const nlohmann::json report = RunProgram(data.Path(), 2.0);
        const double ms = report.value("first_playable_ms", -1.0);
        if (ms < 0) {
            state.SkipWithError("the player was never shown");
            return;
        }
        millis.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["max_ms"] = millis.back();
}
BENCHMARK(BM_FirstPlayableColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

/// The program's world and game, built as the program builds them, with the bot playing.
struct PlayingWorld {
    explicit PlayingWorld(const std::filesystem::path& dataDir)
        : tweens(world), physics(world), navigation(world), ui(world),
          game(hh::app::MakeGameBinding(hh::app::BootContext{&world, &tweens.Tweens(), HH_BENCH_ASSETS, dataDir,
                                                             std::chrono::steady_clock::now(), true, 1})) {
        root = &world.CreateObject("GameFramework")
                    .AddComponent<hh::fw::FrameworkRoot>(hh::app::FrameworkSettingsFor(game, HH_BENCH_ASSETS, dataDir));
    }
    ~PlayingWorld() {
        world.SendApplicationQuit();
        if (game.shutdown)
            game.shutdown();
    }
    void Frame() {
        game.beforeFrame(*root);
        world.Tick(kFrameDelta);
    }
    hh::game::DefaultGame* Game() const {
        auto* main = root->Procedure().GetProcedure<hh::game::ProcedureMain>();
        return main ? dynamic_cast<hh::game::DefaultGame*>(main->CurrentGame()) : nullptr;
    }

    hh::World world;
    hh::TweenSystem tweens;
    hh::PhysicsWorld physics;
    hh::Navigation navigation;
    hh::UiEventSystem ui;
    hh::app::GameBinding game;
    hh::fw::FrameworkRoot* root = nullptr;
};

/// Both partners working in level 1 while the bot plays: the crowd update that moves their agents, per frame.
/// The partners are unlocked through the partner panel's button with Strength granted for the purpose.
void BM_TwoPartnersNavigationPerFrame(benchmark::State& state) {
    BenchDir data;
    PlayingWorld playing(data.Path());
    hh::game::DefaultGame* game = nullptr;
    for (int frame = 0; frame < 600 && !(game && game->Player() && game->PartnerDatas().size() == 2); ++frame) {
        playing.Frame();
        game = playing.Game();
    }
    if (!game || !game->Player() || !game->MainForm()) {
        state.SkipWithError("the level did not come up");
        return;
    }
    game->Player()->UpdatePlayerStrength(200);
    game->MainForm()->OnUnlockButtonClicked(0);
    game->MainForm()->OnUnlockButtonClicked(1);
    for (int frame = 0; frame < 300; ++frame)
        playing.Frame(); // the partners set off on their first cycle
    // The crowd moves once a frame after the behaviours; here it is stepped right after the frame, timed alone.
    playing.world.RemoveSystem(playing.navigation);
    double frameSeconds = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        playing.Frame();
        const auto ticked = std::chrono::steady_clock::now();
        playing.navigation.Update(playing.world.GetClock().DeltaTime(), playing.world.GetClock().UnscaledDeltaTime());
        const auto moved = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(moved - ticked).count());
        frameSeconds += std::chrono::duration<double>(moved - started).count();
    }
    playing.world.AddSystem(playing.navigation);
    int working = 0;
    for (const auto& partner : game->PartnerDatas())
        working += partner->IsUnlocked();
    state.counters["partners_working"] = working;
    state.counters["whole_frame_us"] = frameSeconds / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_TwoPartnersNavigationPerFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

/// One physics step of level 1 in play, after 20 s of the bot playing (spawners full, weights being dragged): the
/// step alone, with the pairs of colliders it works through and the colliders in the world.
void BM_Level1PhysicsStep(benchmark::State& state) {
    BenchDir data;
    PlayingWorld playing(data.Path());
    for (int frame = 0; frame < 1200; ++frame)
        playing.Frame();
    if (!playing.Game() || !playing.Game()->Player()) {
        state.SkipWithError("the level did not come up");
        return;
    }
    // The world keeps ticking (bot, entities, tweens) a frame per iteration; physics is stepped after it, timed alone.
    playing.world.RemoveSystem(playing.physics);
    size_t pairs = 0;
    for (auto _ : state) {
        playing.Frame();
        const auto started = std::chrono::steady_clock::now();
        playing.physics.FixedStep(hh::Clock::kFixedDelta);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        pairs += playing.physics.PairCount();
    }
    playing.world.AddSystem(playing.physics);
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(playing.physics.ColliderCount());
}
BENCHMARK(BM_Level1PhysicsStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
