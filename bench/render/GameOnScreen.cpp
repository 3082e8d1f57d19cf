/*
 * Runs the game's world without a window loop: the constructor wires the world's systems, the
 * framework root and the publisher layer, then creates the drawing side on the presenter's
 * renderer. After that a caller alternates Simulate, which moves the world one fixed step, and
 * Render, which has the presenter call back into BuildFrame to fill the frame from the world's
 * current state.
 */
#include "render/GameOnScreen.h"

#include "app/JoystickOverlay.h"
#include "app/PublisherLayer.h"
#include "engine/core/GameObject.h"
#include "framework/FrameworkRoot.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"

namespace hh::bench {
namespace {

using Clock = std::chrono::steady_clock;
// Fixed, so play advances the same however long a frame takes to draw: 120 ticks are two seconds
// of game time.
constexpr float kFrameDelta = 1.0f / 60.0f;

double Millis(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

GameOnScreen::GameOnScreen(std::unique_ptr<app::Presenter> presenter, const std::filesystem::path& dataDir)
    : m_Presenter(std::move(presenter)), m_Tweens(m_World), m_Physics(m_World), m_Navigation(m_World), m_Ui(m_World),
      m_Game(app::MakeGameBinding(
          app::BootContext{&m_World, &m_Tweens.Tweens(), HH_BENCH_ASSETS, dataDir, Clock::now(), false, 1})) {
    m_Ui.SetScreenSize(glm::vec2(m_Presenter->DrawableSize()));
    m_Root = &m_World.CreateObject("GameFramework")
                  .AddComponent<fw::FrameworkRoot>(app::FrameworkSettingsFor(m_Game, HH_BENCH_ASSETS, dataDir));
    m_Options.seed = 1;
    // A failed start is only recorded here, so callers check PublisherStarted() before playing.
    m_PublisherStarted = static_cast<bool>(
        app::StartPublisherLayer({&m_Services, &m_World, m_Root, HH_BENCH_ASSETS, dataDir, false, &m_Options}));
    Renderer& renderer = m_Presenter->GetRenderer();
    m_Scene = std::make_unique<SceneRenderer>(m_World, renderer, HH_BENCH_ASSETS);
    m_UiResources = std::make_unique<UiResources>(renderer, HH_BENCH_ASSETS);
    m_UiDrawer = std::make_unique<UiDrawer>(*m_UiResources);
}

GameOnScreen::~GameOnScreen() {
    m_World.SendApplicationQuit();
    if (m_Game.shutdown)
        m_Game.shutdown();
    // The drawer holds a reference to the resources, so it goes first.
    m_UiDrawer.reset();
    m_UiResources.reset();
    m_Scene.reset(); // before the renderer and its context go
}

game::DefaultGame* GameOnScreen::Game() const {
    auto* main = m_Root->Procedure().GetProcedure<game::ProcedureMain>();
    // The cast also gives null while no game is current or when another mode runs.
    return main ? dynamic_cast<game::DefaultGame*>(main->CurrentGame()) : nullptr;
}

void GameOnScreen::Simulate() {
    if (m_Game.beforeFrame)
        m_Game.beforeFrame(*m_Root);
    m_World.Tick(kFrameDelta);
}

void GameOnScreen::Render() {
    m_Presenter->Draw([this](RenderFrame& frame, Renderer&, glm::ivec2 viewport) { BuildFrame(frame, viewport); });
    m_Presenter->Present();
}

void GameOnScreen::BuildFrame(RenderFrame& frame, glm::ivec2 viewport) {
    const Clock::time_point started = Clock::now();
    m_Scene->BuildFrame(viewport, frame);
    const Clock::time_point world = Clock::now();
    m_UiDrawer->Draw(m_World, glm::vec2(viewport), static_cast<float>(m_World.GetClock().UnscaledTime()),
                     frame.overlay);
    app::DrawJoysticks(m_World, frame.overlay);
    // Joysticks count toward the UI half. Each call overwrites both times, including calls made
    // outside Render.
    m_LastWorldBuildMs = Millis(started, world);
    m_LastUiBuildMs = Millis(world, Clock::now());
}

} // namespace hh::bench
