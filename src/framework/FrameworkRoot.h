#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/Base.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"

namespace hh {
class AudioSystem;
}

namespace hh::fw {

class FrameworkRoot;

/// What the framework needs from the program: where things are and which procedures to run.
struct FrameworkSettings {
    std::filesystem::path assetRoot;
    std::filesystem::path dataDir;
    Language systemLanguage = Language::English;
    /// Builds the procedures once the modules exist (procedures may reach them at init).
    std::function<std::vector<std::unique_ptr<fw::Procedure>>()> makeProcedures;
    std::type_index entranceProcedure = typeid(void);
    /// Runs once every module exists, before the procedures are made (the game installs its access point here).
    std::function<void(FrameworkRoot&)> onModulesReady;
    /// Where the sound manager plays; null plays nothing (the manager still records and counts).
    AudioSystem* audio = nullptr;
};

/// The framework's root behaviour: owns every module and ticks them once a frame — events first, then loads,
/// entities and forms, then the current procedure. It lives on the "GameFramework" object for the whole run.
class FrameworkRoot : public Behaviour {
public:
    explicit FrameworkRoot(FrameworkSettings settings);
    ~FrameworkRoot() override;

    Base& GetBase() { return *m_Base; }
    EventPool& Event() { return m_Events; }
    ResourceManager& Resource() { return m_Resources; }
    ConfigManager& Config() { return m_Config; }
    DataTableManager& DataTable() { return m_DataTables; }
    LocalizationManager& Localization() { return m_Localization; }
    SettingManager& Setting() { return m_Settings; }
    SceneManager& Scene() { return *m_Scenes; }
    SoundManager& Sound() { return m_Sound; }
    ProcedureManager& Procedure() { return *m_Procedures; }
    EntityManager& Entity() { return *m_Entities; }
    UIManager& UI() { return *m_UI; }
    const FrameworkSettings& Settings() const { return m_FrameworkSettings; }

    /// Asks the program to stop after this frame with an exit code and a one-line reason.
    void RequestQuit(int exitCode, std::string reason);
    const std::optional<int>& QuitCode() const { return m_QuitCode; }
    const std::string& QuitReason() const { return m_QuitReason; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    FrameworkSettings m_FrameworkSettings;
    // Declaration order is teardown order in reverse: the event pool and resources outlive their users.
    EventPool m_Events;
    ResourceManager m_Resources;
    ConfigManager m_Config;
    DataTableManager m_DataTables;
    LocalizationManager m_Localization;
    SettingManager m_Settings;
    SoundManager m_Sound;
    std::unique_ptr<Base> m_Base;
    std::unique_ptr<SceneManager> m_Scenes;
    std::unique_ptr<EntityManager> m_Entities;
    std::unique_ptr<UIManager> m_UI;
    std::unique_ptr<ProcedureManager> m_Procedures;
    std::optional<int> m_QuitCode;
    std::string m_QuitReason;
};

} // namespace hh::fw
