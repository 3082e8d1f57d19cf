// The real game on screen: level 1 from an empty save, offscreen at 1280x720 in the quality a window picks on a CPU
// rasteriser (fast), with the player and both partners working, 60 weights dragged on cables and the whole HUD.
// Target: median frame (simulation + render, waited for) <= 16.7 ms with LP_NUM_THREADS=2. Prints where the frame
// goes: simulation, frame building, the GL passes, and the UI's share of the frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <ctime>

#include <benchmark/benchmark.h>

#include "app/GameBinding.h"
#include "app/JoystickOverlay.h"
#include "app/Presenter.h"
#include "app/PublisherLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/TweenSystem.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiResources.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/FrameworkRoot.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/data/PartnerData.h"
#include "game/data/WeightData.h"
#include "game/entities/Partner.h"
#include "game/entities/Player.h"
#include "game/entities/Weight.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"
#include "game/ui/UIMainForm.h"
#include "support/BenchDir.h"

namespace hh {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr float kFrameDelta = 1.0f / 60.0f;
/// The player's share of the 60 dragged weights; each partner carries 8.
constexpr int kPlayerWeights = 44;
/// Strength that lets the player drag 44 weights of every kind at level 1.
constexpr int64_t kPlayerStrength = 400;
constexpr int kBootFrames = 900;
/// Where the player stands before it takes its load: the level's born point is south of the finish line, the weights
/// north of it, and the path between the spawner areas runs north from here.
constexpr float kPastFinishLineZ = 7.0f;
/// Frames played after the set-up before timing, so cables have settled and the partners walk.
constexpr int kWarmUpFrames = 60;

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

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// The program's world, game and publisher layer as the program builds them for an offscreen run, with the frame
/// builder the program draws with.
class GameOnScreen {
public:
    GameOnScreen(std::unique_ptr<app::Presenter> presenter, const std::filesystem::path& dataDir)
        : m_Presenter(std::move(presenter)), m_Tweens(m_World), m_Physics(m_World), m_Navigation(m_World),
          m_Ui(m_World),
          m_Game(app::MakeGameBinding(
              app::BootContext{&m_World, &m_Tweens.Tweens(), HH_BENCH_ASSETS, dataDir, Clock::now(), false, 1})) {
        m_Ui.SetScreenSize(glm::vec2(m_Presenter->DrawableSize()));
        fw::FrameworkSettings settings;
        settings.assetRoot = HH_BENCH_ASSETS;
        settings.dataDir = dataDir;
        settings.makeProcedures = m_Game.makeProcedures;
        settings.entranceProcedure = m_Game.entranceProcedure;
        settings.onModulesReady = m_Game.onFrameworkReady;
        m_Root = &m_World.CreateObject("GameFramework").AddComponent<fw::FrameworkRoot>(std::move(settings));
        m_Options.seed = 1;
        m_PublisherStarted = static_cast<bool>(
            app::StartPublisherLayer({&m_World, m_Root, HH_BENCH_ASSETS, dataDir, false, &m_Options}));
        Renderer& renderer = m_Presenter->GetRenderer();
        m_Scene = std::make_unique<SceneRenderer>(m_World, renderer, HH_BENCH_ASSETS);
        m_UiResources = std::make_unique<UiResources>(renderer, HH_BENCH_ASSETS);
        m_UiDrawer = std::make_unique<UiDrawer>(*m_UiResources);
    }
    ~GameOnScreen() {
        m_World.SendApplicationQuit();
        if (m_Game.shutdown)
            m_Game.shutdown();
        m_UiDrawer.reset();
        m_UiResources.reset();
        m_Scene.reset(); // before the renderer and its context go
    }
    GameOnScreen(const GameOnScreen&) = delete;
    GameOnScreen& operator=(const GameOnScreen&) = delete;

    bool PublisherStarted() const { return m_PublisherStarted; }
    World& GetWorld() { return m_World; }
    GlRenderer& Gl() { return dynamic_cast<GlRenderer&>(m_Presenter->GetRenderer()); }

    /// One frame of play, as the program ticks it offscreen.
    void Simulate() {
        if (m_Game.beforeFrame)
            m_Game.beforeFrame(*m_Root);
        m_World.Tick(kFrameDelta);
    }
    /// Builds and draws the frame and presents it; the caller waits for the GL.
    void Render() {
        m_Presenter->Draw([this](RenderFrame& frame, Renderer&, glm::ivec2 viewport) { BuildFrame(frame, viewport); });
        m_Presenter->Present();
    }
    /// The frame the program would draw now, into `frame`.
    void BuildFrame(RenderFrame& frame, glm::ivec2 viewport) {
        const Clock::time_point started = Clock::now();
        m_Scene->BuildFrame(viewport, frame);
        const Clock::time_point world = Clock::now();
        BuildUi(frame.overlay, viewport);
        m_LastWorldBuildMs = std::chrono::duration<double, std::milli>(world - started).count();
        m_LastUiBuildMs = MillisSince(world);
    }
    void BuildUi(DrawList2D& overlay, glm::ivec2 viewport) {
        m_UiDrawer->Draw(m_World, glm::vec2(viewport), static_cast<float>(m_World.GetClock().UnscaledTime()), overlay);
        app::DrawJoysticks(m_World, overlay);
    }
    double LastWorldBuildMs() const { return m_LastWorldBuildMs; }
    double LastUiBuildMs() const { return m_LastUiBuildMs; }

    game::DefaultGame* Game() const {
        auto* main = m_Root->Procedure().GetProcedure<game::ProcedureMain>();
        return main ? dynamic_cast<game::DefaultGame*>(main->CurrentGame()) : nullptr;
    }

private:
    std::unique_ptr<app::Presenter> m_Presenter; // first in, last out: the GL context
    World m_World;
    TweenSystem m_Tweens;
    PhysicsWorld m_Physics;
    Navigation m_Navigation;
    UiEventSystem m_Ui;
    app::GameBinding m_Game;
    app::Options m_Options;
    fw::FrameworkRoot* m_Root = nullptr;
    bool m_PublisherStarted = false;
    std::unique_ptr<SceneRenderer> m_Scene;
    std::unique_ptr<UiResources> m_UiResources;
    std::unique_ptr<UiDrawer> m_UiDrawer;
    double m_LastWorldBuildMs = 0.0;
    double m_LastUiBuildMs = 0.0;
};

game::Partner* PartnerOf(const game::PartnerData& record) {
    fw::EntityManager* entities = game::GameEntry::Entity();
    fw::FrameworkEntity* entity = entities ? entities->GetEntity(record.Id()) : nullptr;
    return entity ? dynamic_cast<game::Partner*>(&entity->Logic()) : nullptr;
}

/// The player and the partners shown, in that order; empty until all three are.
std::vector<game::Character*> Characters(const game::DefaultGame& game) {
    std::vector<game::Character*> characters;
    if (!game.Player() || !game.MainForm() || game.PartnerDatas().size() != 2)
        return {};
    characters.push_back(game.Player());
    for (const auto& record : game.PartnerDatas()) {
        game::Partner* partner = PartnerOf(*record);
        if (!partner)
            return {};
        characters.push_back(partner);
    }
    return characters;
}

int Carried(const game::Character& character) {
    int count = 0;
    for (const auto& group : character.CurrentWeights())
        count += static_cast<int>(group.size());
    return count;
}

int Dragged(const std::vector<game::Character*>& characters) {
    int count = 0;
    for (const game::Character* character : characters)
        count += Carried(*character);
    return count;
}

/// Gives the player its share of the 60 dragged weights and each partner what it may carry (8), through the game's
/// own pick-up, taking waiting weights in their spawners' order; run every frame, it tops up what deliveries took. A
/// partner near the finish line gets none (it would be paid for them at once); it fills up again on its way back.
void TopUpWeights(const std::vector<game::Character*>& characters) {
    fw::EntityManager* entities = game::GameEntry::Entity();
    if (!entities)
        return;
    std::vector<game::Weight*> waiting;
    for (fw::FrameworkEntity* entity : entities->GetAllLoadedEntities()) {
        auto* weight = dynamic_cast<game::Weight*>(&entity->Logic());
        if (weight && weight->WeightData() && !weight->WeightData()->IsPickedUp() && weight->Owner().ActiveInHierarchy())
            waiting.push_back(weight);
    }
    auto next = waiting.begin();
    for (size_t i = 0; i < characters.size(); ++i) {
        game::Character& character = *characters[i];
        if (i > 0 && character.CachedTransform().Position().z < kPastFinishLineZ)
            continue;
        // A partner counts weights, the player their mass, so ask before each one.
        const auto wants = [&] {
            return next != waiting.end() && (i > 0 || Carried(character) < kPlayerWeights) &&
                   character.CanCarryMore((*next)->WeightData()->Weight());
        };
        for (; wants(); ++next)
            (*next)->PickedUpByCharacter(character);
    }
}

/// Pushes the stick up (away from the camera) until the player has crossed the finish line from its born point, so
/// the walks that follow keep the load on the weights' side of the line. False when it never got there.
bool WalkPastFinishLine(GameOnScreen& screen, const game::Player& player) {
    InputAxes* axes = game::GameEntry::Input();
    Joystick* stick = axes ? axes->Find(game::UIMainForm::JoystickName) : nullptr;
    if (!stick)
        return false;
    for (int frame = 0; frame < kBootFrames && player.CachedTransform().Position().z < kPastFinishLineZ; ++frame) {
        stick->SetGamepadAxes(0.0f, 1.0f);
        screen.Simulate();
    }
    stick->SetGamepadAxes(0.0f, 0.0f);
    return player.CachedTransform().Position().z >= kPastFinishLineZ;
}

/// The player walks up the path from where it stands and back, again and again, as a thumb would steer it: the
/// stick's push follows a sine, so the walk never goes behind the start (toward the finish line, which would pay
/// for the load and drop it).
void Steer(World& world, double since) {
    InputAxes* axes = game::GameEntry::Input();
    Joystick* stick = axes ? axes->Find(game::UIMainForm::JoystickName) : nullptr;
    if (!stick)
        return;
    stick->SetGamepadAxes(0.0f, static_cast<float>(std::sin((world.GetClock().Time() - since) * 1.6)));
}

struct FrameFigures {
    std::vector<double> sim, worldBuild, uiBuild, gl, frame;
    std::vector<double> shadowPass, worldPass, overlayPass, preparePass;
};

void BM_GameFrame(benchmark::State& state) {
    const bench::BenchDir data;
    Result<std::unique_ptr<app::Presenter>> presenter =
        app::Presenter::Create(DisplayMode::Offscreen, kScreen, app::GraphicsQuality::Fast);
    if (!presenter) {
        state.SkipWithError(presenter.ErrorMessage().c_str());
        return;
    }
    (void)Log::Init(data.Path(), true);
    GameOnScreen screen(std::move(*presenter), data.Path());
    if (!screen.PublisherStarted()) {
        state.SkipWithError("the publisher layer did not start");
        Log::Shutdown();
        return;
    }

    std::vector<game::Character*> characters;
    game::DefaultGame* game = nullptr;
    for (int frame = 0; frame < kBootFrames && characters.empty(); ++frame) {
        screen.Simulate();
        game = screen.Game();
        if (game)
            characters = Characters(*game);
    }
    if (characters.empty()) {
        state.SkipWithError("the level, the player, both partners or the main form did not come up");
        Log::Shutdown();
        return;
    }
    auto* player = dynamic_cast<game::Player*>(characters[0]);
    if (!WalkPastFinishLine(screen, *player)) {
        state.SkipWithError("the player did not walk past the finish line");
        Log::Shutdown();
        return;
    }
    player->UpdatePlayerStrength(kPlayerStrength);
    game->MainForm()->OnUnlockButtonClicked(0);
    game->MainForm()->OnUnlockButtonClicked(1);
    // The partners start at the born point too: they take their load once they have crossed the line.
    for (int frame = 0; frame < kBootFrames && !std::all_of(characters.begin() + 1, characters.end(), [](auto* partner) {
                            return partner->CachedTransform().Position().z >= kPastFinishLineZ;
                        });
         ++frame)
        screen.Simulate();
    const double steerFrom = screen.GetWorld().GetClock().Time();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        Steer(screen.GetWorld(), steerFrom);
        TopUpWeights(characters);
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
    double cpuMs = 0.0;
    for (auto _ : state) {
        Steer(screen.GetWorld(), steerFrom);
        TopUpWeights(characters);
        dragged.push_back(Dragged(characters));
        const bool timePasses = frameIndex++ % 2 == 1;
        gl.SetPassTiming(timePasses);
        const double cpuStart = ProcessCpuMs();
        const Clock::time_point started = Clock::now();
        screen.Simulate();
        const Clock::time_point simulated = Clock::now();
        screen.Render();
        glFinish();
        const double frameMs = MillisSince(started);
        if (!timePasses)
            cpuMs += ProcessCpuMs() - cpuStart;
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
    for (int i = 0; i < 20; ++i)
        for (auto [frame, times] : {std::pair{&world, &worldOnly}, std::pair{&hud, &hudOnly}}) {
            const Clock::time_point started = Clock::now();
            gl.Render(*frame);
            glFinish();
            times->push_back(MillisSince(started));
        }

    const double frameMedian = Percentile(figures.frame, 0.5);
    const double uiMs = Mean(figures.uiBuild) + Mean(figures.overlayPass);
    const double passTotal = Mean(figures.preparePass) + Mean(figures.shadowPass) + Mean(figures.worldPass) +
                             Mean(figures.overlayPass);
    state.counters["median_ms"] = frameMedian;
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
    state.counters["cables"] = Mean(dragged);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["ui_cmds"] = stats.overlayCommands;
    Log::Shutdown();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(160);

} // namespace
} // namespace hh
