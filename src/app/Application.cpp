#include "app/Application.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/BackChain.h"
#include "app/BootProcedure.h"
#include "app/Gallery.h"
#include "app/GameBinding.h"
#include "app/InputRouter.h"
#include "app/JoystickOverlay.h"
#include "app/Paths.h"
#include "app/Presenter.h"
#include "app/PublisherLayer.h"
#include "app/RssMarks.h"
#include "app/RunReport.h"
#include "app/StopSignals.h"
#include "app/Version.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDir.h"
#include "engine/render/FontBakes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiResources.h"
#include "engine/render/WorldLabel.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/FrameworkRoot.h"
#include "services/core/ServicesContext.h"

namespace hh::app {
namespace {

/// Headless and offscreen runs advance game time by exactly this much per frame, however fast the machine is.
constexpr float kFixedFrameDelta = 1.0f / 60.0f;
/// A windowed frame longer than this (a drag of the window, a breakpoint) counts as this long.
constexpr float kMaxWindowedDelta = 0.25f;
/// How often a loading game's frames are shown: the first at once, then enough to keep a long load's window alive.
constexpr std::chrono::milliseconds kLoadingPresentInterval{250};
#if !defined(__EMSCRIPTEN__)
/// How often a paused window looks for its return to the foreground.
constexpr std::chrono::milliseconds kPausedPollInterval{100};
#endif

/// The gallery runs no game: just the machine's own idle procedure.
GameBinding GalleryBinding() {
    GameBinding binding;
    binding.makeProcedures = [] {
        std::vector<std::unique_ptr<fw::Procedure>> procedures;
        // The list holds move-only pointers, so it is filled with push_back; an initializer list
        // would have to copy them.
        procedures.push_back(std::make_unique<BootProcedure>());
        return procedures;
    };
    // The entrance is named by type, so it has to be a type that makeProcedures puts in its list.
    binding.entranceProcedure = typeid(BootProcedure);
    return binding;
}

} // namespace

/// What one run builds, in the order it builds it (and so tears it down in reverse).
struct Application::Session {
    explicit Session(std::optional<uint64_t> seed)
        : currentServices(services), tweens(Seeded(world, seed)), physics(world), navigation(world), ui(world) {}

    static World& Seeded(World& world, std::optional<uint64_t> seed) {
        if (seed)
            world.GetRandom().Seed(*seed);
        return world;
    }

    // Before the world: the publisher layer's root lives in the world and lets go of its context as it goes.
    services::ServicesContext services;
    const services::ServicesContext::Scope currentServices;
    World world;
    TweenSystem tweens;
    PhysicsWorld physics;
    Navigation navigation;
    UiEventSystem ui;
    GameBinding game;
    std::unique_ptr<AudioSystem> audio;
    fw::FrameworkRoot* root = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiResources> uiResources;
    std::unique_ptr<UiDrawer> uiDrawer;
    Presenter::FrameBuilder buildFrame;
    std::unique_ptr<InputRouter> input;
    std::vector<InputEvent> events;
    std::unique_ptr<RssMarks> rssMarks;
    std::chrono::steady_clock::time_point lastFrame;
    std::chrono::steady_clock::time_point lastPresented; ///< by a loading game: the first frame is shown at once
    int exitCode = 0;
};

Application::Application(Options options, std::filesystem::path executable)
    : m_Options(std::move(options)), m_Executable(std::move(executable)) {}

// Defaulted here and not in the header, where Presenter is only forward-declared: destroying the
// unique_ptr needs the complete type.
Application::~Application() = default;

int Application::Run() {
    if (const std::optional<int> ended = Start())
        return *ended;
    while (Step()) {
    }
    return Stop();
}

std::optional<int> Application::Start() {
    m_Started = std::chrono::steady_clock::now();
    // Before SDL starts: it installs its own handlers only where none is set, and those only post a quit event
    // that offscreen runs never poll.
    StopSignals::Install();
    m_Mode = m_Options.headless ? Mode::Headless : !m_Options.screenshot.empty() ? Mode::Offscreen : Mode::Windowed;
    if (m_Mode == Mode::Windowed && !DisplayAvailable()) {
        std::fprintf(stderr, "haulhero: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "run with --headless, or --screenshot FILE.png to render offscreen\n");
        return 2;
    }
    m_AssetRoot = ResolveAssetRoot(m_Options.assets, m_Executable);
    const DataDirChoice dataDir = ResolveDataDir(m_Options.dataDir);
    m_DataDir = dataDir.dir;
    if (!dataDir.note.empty())
        std::fprintf(stderr, "haulhero: %s\n", dataDir.note.c_str());
    if (Status prepared = PrepareDataDir(m_DataDir, kDataDirFiles); !prepared) {
        std::fprintf(stderr, "haulhero: %s; choose another with --data-dir\n", prepared.ErrorMessage().c_str());
        return 2;
    }
    if (Status logging = Log::Init(m_DataDir, m_Options.verbose); !logging) {
        std::fprintf(stderr, "haulhero: %s; choose another data directory with --data-dir\n",
                     logging.ErrorMessage().c_str());
        Log::Shutdown();
        return 2;
    }
    Log::Info("Haul Hero {} — assets {}, data {}", Version(), m_AssetRoot.string(), m_DataDir.string());
    if (Status assets = CheckAssetRoot(m_AssetRoot); !assets) {
        Log::Error("{}", assets.ErrorMessage());
        Log::Shutdown();
        return 3;
    }

    if (m_Mode != Mode::Headless) {
        // The fonts bake on their own threads while the display and its context open.
        m_FontBakes = std::make_unique<FontBakes>();
        UiResources::StartBakes(*m_FontBakes, m_AssetRoot);
        WorldFontCache::StartBake(*m_FontBakes, WorldFontCache::FolderUnder(m_AssetRoot), WorldLabel::kDefaultFont);
        auto presenter = Presenter::Create(m_Mode == Mode::Windowed ? DisplayMode::Windowed : DisplayMode::Offscreen,
                                           {m_Options.width, m_Options.height}, m_Options.quality);
        if (!presenter) {
            std::fprintf(stderr, "haulhero: %s; run with --headless to play without rendering\n",
                         presenter.ErrorMessage().c_str());
            m_FontBakes.reset(); // its bakes log
            Log::Shutdown();
            return 2;
        }
        m_Presenter = std::move(*presenter);
    }

    if (const std::optional<int> failed = StartWorld()) {
        m_Session.reset();
        m_Presenter.reset();
        m_FontBakes.reset();
        Log::Shutdown();
        return failed;
    }
    return std::nullopt;
}

std::optional<int> Application::StartWorld() {
    m_Session = std::make_unique<Session>(m_Options.seed);
    Session& s = *m_Session;
    World& world = s.world;
    s.ui.SetScreenSize(
        glm::vec2(m_Presenter ? m_Presenter->DrawableSize() : glm::ivec2(m_Options.width, m_Options.height)));
    // The game or the gallery registers the component types its files name.

    const BootContext boot{&world, &s.tweens.Tweens(), m_AssetRoot, m_DataDir, m_Started, m_Options.autoplay,
                           m_Options.seed.value_or(1)};
    s.game = m_Options.gallery ? GalleryBinding() : MakeGameBinding(boot);
    // Only a window is heard: headless and offscreen runs open no audio device.
    s.audio = std::make_unique<AudioSystem>(AudioConfig{.openDevice = m_Mode == Mode::Windowed, .device = {}});
    fw::FrameworkSettings frameworkSettings = FrameworkSettingsFor(s.game, m_AssetRoot, m_DataDir);
    frameworkSettings.audio = s.audio.get();
    GameObject& rootObject = world.CreateObject("GameFramework");
    s.root = &rootObject.AddComponent<fw::FrameworkRoot>(std::move(frameworkSettings));
    fw::FrameworkRoot& root = *s.root;

    if (!m_Options.gallery) {
        const PublisherLayerContext publisher{
            &s.services, &world, &root, m_AssetRoot, m_DataDir, m_Mode == Mode::Windowed, &m_Options};
        if (Status started = StartPublisherLayer(publisher); !started) {
            std::fprintf(stderr, "haulhero: %s\n", started.ErrorMessage().c_str());
            Log::Error("{}", started.ErrorMessage());
            return 3;
        }
    }

    if (m_Options.gallery)
        if (Status loaded = Gallery::Load(world, m_AssetRoot); !loaded) {
            std::fprintf(stderr, "haulhero: %s\n", loaded.ErrorMessage().c_str());
            return 3;
        }

    if (m_Presenter) {
        s.scene = std::make_unique<SceneRenderer>(world, m_Presenter->GetRenderer(), m_AssetRoot, m_FontBakes.get());
        s.uiResources = std::make_unique<UiResources>(m_Presenter->GetRenderer(), m_AssetRoot, m_FontBakes.get());
        s.uiDrawer = std::make_unique<UiDrawer>(*s.uiResources);
    }
    s.buildFrame = [&s](RenderFrame& frame, Renderer&, glm::ivec2 viewport) {
        s.scene->BuildFrame(viewport, frame);
        s.uiDrawer->Draw(s.world, glm::vec2(viewport), static_cast<float>(s.world.GetClock().UnscaledTime()),
                         frame.overlay);
        DrawJoysticks(s.world, frame.overlay);
    };

    s.input = std::make_unique<InputRouter>(world, s.ui);
    s.input->SetBackAction([&world] {
        if (const BackStep step = GoBack(world); step != BackStep::Nothing)
            Log::Info("back: {}", BackStepName(step));
    });
    s.input->SetScreenOwnerBack([] {
        const std::optional<BackStep> step = BackDuringAd();
        if (step)
            Log::Info("back: {}", BackStepName(*step));
        return step.has_value();
    });
    s.input->SetMenuAction([] { OpenSettings(); });
    s.rssMarks = std::make_unique<RssMarks>(m_Options.seconds);
    s.lastFrame = std::chrono::steady_clock::now();
    if (m_Options.openSettings && !OpenSettings())
        Log::Warn("--open-settings: this run has no settings window");
    return std::nullopt;
}

bool Application::Step() {
    Session& s = *m_Session;
    World& world = s.world;
    fw::FrameworkRoot& root = *s.root;
    if (ShouldStop(world, root))
        return false;
    if (m_Mode == Mode::Windowed) {
        s.events.clear();
        m_Presenter->PollEvents(s.events);
        const bool wasPaused = s.input->Paused();
        if (!s.input->Route(s.events))
            return false;
        if (s.input->Paused() != wasPaused)
            Log::Info("{} at {:.3f} s of game time", s.input->Paused() ? "paused: the window is in the background"
                                                                       : "resumed: the window is back",
                      world.GetClock().Time());
        if (s.input->Paused()) {
            // The world stands still: no tick, so neither game time nor real-time countdowns (ads) move on.
#if !defined(__EMSCRIPTEN__)
            // The still picture is drawn now and then for a window that shows behind others. (A page keeps
            // showing its last frame, and its frame callback must never sleep.)
            std::this_thread::sleep_for(kPausedPollInterval);
            m_Presenter->Draw(s.buildFrame);
            m_Presenter->Present();
#endif
            s.lastFrame = std::chrono::steady_clock::now();
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        const float delta = std::min(std::chrono::duration<float>(now - s.lastFrame).count(), kMaxWindowedDelta);
        s.lastFrame = now;
        if (s.game.beforeFrame)
            s.game.beforeFrame(root);
        world.Tick(delta);
        if (m_Options.gallery && world.GetClock().FrameCount() == 1)
            Gallery::WireButtons(world, root.Sound());
        // Frames of a loading game are drawn, so first uses of textures and shaders are paid as it loads, but
        // shown only now and then: each would wait for the display and delay the first playable one.
        m_Presenter->Draw(s.buildFrame);
        const bool loading = s.game.loading && s.game.loading(root);
        if (!loading || now - s.lastPresented >= kLoadingPresentInterval) {
            m_Presenter->Present();
            s.lastPresented = now;
        }
        return true;
    }
    if (s.game.beforeFrame)
        s.game.beforeFrame(root);
    world.Tick(kFixedFrameDelta);
    s.rssMarks->AfterFrame(world.GetClock().Time());
    if (m_Mode == Mode::Offscreen && world.GetClock().Time() + 1e-9 >= m_Options.screenshotAt) {
        m_Presenter->Draw(s.buildFrame);
        if (Status written = m_Presenter->WriteScreenshot(m_Options.screenshot); !written) {
            Log::Error("{}", written.ErrorMessage());
            s.exitCode = 1;
        } else {
            Log::Info("screenshot written to {}", m_Options.screenshot.string());
        }
        return false;
    }
    return true;
}

int Application::Stop() {
    Session& s = *m_Session;
    World& world = s.world;
    fw::FrameworkRoot& root = *s.root;
    int exitCode = s.exitCode;
    if (root.QuitCode())
        exitCode = *root.QuitCode();
    else if (const int signal = StopSignals::Requested()) {
        Log::Info("stopped by signal {} after frame {}", signal, world.GetClock().FrameCount());
        exitCode = 128 + signal;
    }
    if (!m_Options.report.empty() || m_KeepReport) {
        m_Report = BuildReport(world, root);
        m_Report["rss_mb_at"] = s.rssMarks->Json();
        if (s.game.addToReport)
            s.game.addToReport(root, m_Report);
    }
    if (!m_Options.report.empty())
        if (Status written = WriteReport(m_Options.report, m_Report); !written) {
            Log::Error("{}", written.ErrorMessage());
            exitCode = exitCode ? exitCode : 1;
        }
    world.SendApplicationQuit();
    if (s.game.shutdown)
        s.game.shutdown();
    m_Session.reset();
#if !defined(__EMSCRIPTEN__) // a page goes on showing the run's last picture
    m_Presenter.reset();
#endif
    m_FontBakes.reset();
    Log::Shutdown();
    return exitCode;
}

uint64_t Application::FrameCount() const { return m_Session ? m_Session->world.GetClock().FrameCount() : 0; }

std::optional<glm::vec3> Application::PlayerPosition() const {
    if (!m_Session || !m_Session->game.playerPosition)
        return std::nullopt;
    return m_Session->game.playerPosition(*m_Session->root);
}

int64_t Application::SaveCommits() const {
    return m_Session && m_Session->game.saveCommits ? m_Session->game.saveCommits() : 0;
}

bool Application::ShouldStop(const World& world, const fw::FrameworkRoot& root) const {
    if (root.QuitCode() || StopSignals::Requested())
        return true;
    const Clock& clock = world.GetClock();
    // Checked before a frame starts, so a limit of 0 runs none and a limit of 10 stops once the
    // count reaches 10.
    if (m_Options.frames && static_cast<int64_t>(clock.FrameCount()) >= *m_Options.frames)
        return true;
    // Counts game time, not wall time: a fixed-step run can cover 60 seconds of play in far less
    // real time.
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
    AddPublisherLayerToReport(report);
    report["sound"] = root.Sound().PlayCounts();
    if (const std::string scene = root.Scene().MainSceneAssetName(); !scene.empty())
        report["scene"] = scene;
    if (m_Presenter) {
        const Display& display = m_Presenter->GetDisplay();
        report["graphics"] = {{"backend", display.Backend()},
                              {"gl", display.GlDescription()},
                              {"quality", m_Presenter->Quality() == GraphicsQuality::Fast ? "fast" : "high"}};
    }
    return report;
}

} // namespace hh::app
