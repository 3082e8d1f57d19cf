#pragma once
#include <filesystem>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/FrameworkRoot.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/GameBoot.h"
#include "game/flow/PlayingGame.h"
#include "game/flow/ProcedureMain.h"
#include "support/TempDir.h"

namespace hh::game::test {

using game::PlayingGame;

/// The game booted as the program boots it: a world, its tweens, physics, navigation and UI events on a 1280x720
/// screen (so the forms place world points on it), the framework root with the game's procedures and GameBoot
/// installed, the shipped assets and a temp data dir. Frames are 1/60 s, as headless runs take them.
class BootedGame {
public:
    /// The data dir may be prepared (settings, save) before Start; the assets are the shipped ones unless given.
    explicit BootedGame(fw::Language systemLanguage = fw::Language::English,
                        std::filesystem::path assetRoot = HH_TEST_ASSETS)
        : m_SystemLanguage(systemLanguage), m_AssetRoot(std::move(assetRoot)) {
        m_UiEvents.SetScreenSize({1280.0f, 720.0f});
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    const std::filesystem::path& DataDir() const { return m_Data.Path(); }

    /// Creates the framework root; its entrance procedure starts on the first frame.
    fw::FrameworkRoot& Start() {
        fw::FrameworkSettings settings;
        settings.assetRoot = m_AssetRoot;
        settings.dataDir = m_Data.Path();
        settings.systemLanguage = m_SystemLanguage;
        settings.makeProcedures = &GameBoot::MakeProcedures;
        settings.entranceProcedure = GameBoot::EntranceProcedure();
        settings.onModulesReady = [this](fw::FrameworkRoot& root) { m_Boot.Install(root); };
        m_Root = &m_World.CreateObject("GameFramework").AddComponent<fw::FrameworkRoot>(std::move(settings));
        return *m_Root;
    }

    fw::FrameworkRoot& Root() { return *m_Root; }
    World& GetWorld() { return m_World; }
    PhysicsWorld& Physics() { return m_Physics; }
    hh::Navigation& Navigation() { return m_Navigation; }
    UiEventSystem& UiEvents() { return m_UiEvents; }
    GameBoot& Boot() { return m_Boot; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            m_World.Tick(1.0f / 60.0f);
    }
    /// Ticks until the condition holds after a frame; false when it still does not after maxFrames.
    bool TickUntil(const std::function<bool()>& condition, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            Tick();
            if (condition())
                return true;
        }
        return false;
    }

private:
    // Torn down as the program does: the boot shuts down before the world (and the framework root in it) goes.
    hh::test::TempDir m_Data;
    fw::Language m_SystemLanguage;
    std::filesystem::path m_AssetRoot;
    World m_World;
    TweenSystem m_Tweens{m_World};
    PhysicsWorld m_Physics{m_World};
    hh::Navigation m_Navigation{m_World};
    UiEventSystem m_UiEvents{m_World};
    GameBoot m_Boot{m_Data.Path(), &m_Tweens.Tweens()};
    fw::FrameworkRoot* m_Root = nullptr;
};

} // namespace hh::game::test
