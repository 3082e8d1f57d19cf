/*
 * Creates the settings window from a template when the manager awakes and keeps a pointer to it
 * for later requests. ChooseTemplate picks the configured replacement or the built-in template,
 * Awake instantiates and initialises it, and Show does nothing if that failed.
 */
#include "services/ui/SettingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/ui/SettingsWindow.h"
#include "services/ui/WindowTemplates.h"

namespace hh::services {
void SettingManager::Awake() {
    HH_ASSERT(Root(), "SettingManager needs the QuorvelManager root to be created first");
    // Set before anything can fail, so the root knows this manager even when no window could be
    // built.
    Root()->settingManager = this;
    std::shared_ptr<const ObjectTemplate> windowTemplate = ChooseTemplate();
    if (!windowTemplate)
        return;
    Result<GameObject*> made = windowTemplate->Instantiate(GetWorld(), &Owner());
    if (!made) {
        Log::Error("Settings window: {}", made.ErrorMessage());
        return;
    }
    settingsWindow = (*made)->GetComponent<SettingsWindow>();
    if (!settingsWindow) {
        Log::Error("Settings window: {}: the root object has no SettingsWindow", windowTemplate->FileName());
        // Without the component the copy is unusable, so it is removed instead of staying under
        // this object.
        GetWorld().Destroy(**made);
        return;
    }
    // Runs after settingsWindow is set, because the debug window's static entry methods find their
    // window through that pointer.
    settingsWindow->Init();
}

std::shared_ptr<const ObjectTemplate> SettingManager::ChooseTemplate() const {
    const std::filesystem::path& resources = Root()->Settings().resourcesRoot;
    const QuorvelConfig& config = Root()->Config();
    if (config.overrideSettingsWindow) {
        // A missing name or a replacement that fails to load both fall through to the built-in
        // template.
        if (config.newSettingsWindowTemplate.empty())
            QuorvelConfig::LogWarning("[Settings] overrideSettingsWindow is set without newSettingsWindowTemplate; "
                                      "using the built-in settings window");
        else if (auto replacement =
                     LoadWindowTemplate(resources, config.newSettingsWindowTemplate, "Replacement settings window"))
            return replacement;
    }
    return LoadWindowTemplate(resources, defaultSettingsWindowTemplate, "Settings window");
}

void SettingManager::Show() {
    if (settingsWindow)
        settingsWindow->Show();
}

} // namespace hh::services
