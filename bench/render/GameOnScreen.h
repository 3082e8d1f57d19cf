#pragma once
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameBinding.h"
#include "app/Options.h"
#include "app/Presenter.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiResources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"
#include "services/core/ServicesContext.h"

namespace hh::fw {
class FrameworkRoot;
}
namespace hh::game {
class DefaultGame;
}

namespace hh::bench {

/// The program's world, game and publisher layer as the program builds them for an offscreen run, with the frame
/// builder the program draws with. Frames advance by a sixtieth of a second, as offscreen runs do.
class GameOnScreen {
public:
    GameOnScreen(std::unique_ptr<app::Presenter> presenter, const std::filesystem::path& dataDir);
    ~GameOnScreen();
    GameOnScreen(const GameOnScreen&) = delete;
    GameOnScreen& operator=(const GameOnScreen&) = delete;

    bool PublisherStarted() const { return m_PublisherStarted; }
    World& GetWorld() { return m_World; }
    GlRenderer& Gl() { return dynamic_cast<GlRenderer&>(m_Presenter->GetRenderer()); }
    /// The game mode once the main procedure runs it, else null.
    game::DefaultGame* Game() const;

    /// One frame of play, as the program ticks it offscreen.
    void Simulate();
    /// Builds and draws the frame and presents it; the caller waits for the GL.
    void Render();
    /// The frame the program would draw now, into `frame`; times its 3D and UI halves.
    void BuildFrame(RenderFrame& frame, glm::ivec2 viewport);
    double LastWorldBuildMs() const { return m_LastWorldBuildMs; }
    double LastUiBuildMs() const { return m_LastUiBuildMs; }

private:
    std::unique_ptr<app::Presenter> m_Presenter; // first in, last out: the GL context
    services::ServicesContext m_Services;        // the publisher layer's root in the world lets go of it
    services::ServicesContext::Scope m_CurrentServices{m_Services};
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

} // namespace hh::bench
