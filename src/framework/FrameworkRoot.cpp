/*
 * Builds the framework's modules, ticks them each frame and takes them down again. Modules that
 * can do without the world are made with the object; the rest wait for Awake, so Start, Update and
 * their accessors need Awake to have run. A quit request is only recorded here, to be read through
 * QuitCode and QuitReason.
 */
#include "framework/FrameworkRoot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace hh::fw {

// Members initialise in declaration order, so the settings are already moved in when the modules
// below read their paths and language from them.
FrameworkRoot::FrameworkRoot(FrameworkSettings settings)
    : m_FrameworkSettings(std::move(settings)),
      m_Resources(m_FrameworkSettings.assetRoot),
      m_Config(m_Resources, m_Events),
      m_DataTables(m_Resources, m_Events),
      m_Localization(m_Resources, m_Events, m_FrameworkSettings.systemLanguage),
      m_Settings(m_FrameworkSettings.dataDir / "settings.json") {
    m_Sound.SetOutput(m_FrameworkSettings.audio, &m_Resources);
}

FrameworkRoot::~FrameworkRoot() { OnDestroy(); }

// Can run twice, since the destructor calls it too; resetting an already empty pointer does
// nothing.
void FrameworkRoot::OnDestroy() {
    // Procedures leave first, while every module they use still exists; then the managers let go of their objects
    // while those are still alive.
    m_Procedures.reset();
    m_UI.reset();
    m_Entities.reset();
    m_Scenes.reset();
    m_Events.Shutdown();
}

void FrameworkRoot::Awake() {
    m_Base = std::make_unique<Base>(GetWorld().GetClock());
    m_Resources.SetClock(&GetWorld().GetClock());
    m_Scenes = std::make_unique<SceneManager>(m_Resources, m_Events, GetWorld());
    m_Entities = std::make_unique<EntityManager>(GetWorld(), m_Events, m_Resources);
    m_UI = std::make_unique<UIManager>(GetWorld(), m_Events, m_Resources);
    // The procedure manager is still null during this hook, so it must not call Procedure().
    if (m_FrameworkSettings.onModulesReady)
        m_FrameworkSettings.onModulesReady(*this);
    std::vector<std::unique_ptr<fw::Procedure>> procedures;
    if (m_FrameworkSettings.makeProcedures)
        procedures = m_FrameworkSettings.makeProcedures();
    m_Procedures = std::make_unique<ProcedureManager>(std::move(procedures), m_FrameworkSettings.entranceProcedure);
}

void FrameworkRoot::Start() { m_Procedures->Start(); }

void FrameworkRoot::Update() {
    const Clock& clock = Time();
    // Events that the modules below queue with Fire wait for the next frame's dispatch.
    m_Events.Dispatch();
    m_Resources.Update();
    m_Entities->Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
    m_UI->Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
    m_Procedures->Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
}

void FrameworkRoot::OnApplicationPause(bool paused) { m_Sound.SetPaused(paused); }

void FrameworkRoot::RequestQuit(int exitCode, std::string reason) {
    // Tests whether a code is set, not its value: after RequestQuit(0), a later RequestQuit(3) is
    // dropped without being logged.
    if (m_QuitCode)
        return; // the first reason is the one that matters
    m_QuitCode = exitCode;
    m_QuitReason = std::move(reason);
    if (exitCode != 0)
        Log::Error("{}", m_QuitReason);
}

} // namespace hh::fw
