#pragma once
#include <memory>
#include <string>

#include "services/core/BaseManager.h"

namespace hh {
class ObjectTemplate;
}

namespace hh::services {

class SettingsWindow;

/// The settings service: creates the one settings window of the run, hidden, and shows it on request.
class SettingManager : public BaseManager {
public:
    /// Shows the settings window on its main panel (the game's settings button calls this through the root).
    void Show();

    /// The built-in window's template among the resources ("<name>.json").
    std::string defaultSettingsWindowTemplate = "SettingsWindow";
    /// The window made at creation; null when no template could be built (logged).
    SettingsWindow* settingsWindow = nullptr;

protected:
    void Awake() override;

private:
    /// The configured replacement when it is switched on and loads, else the built-in template.
    std::shared_ptr<const ObjectTemplate> ChooseTemplate() const;
};

} // namespace hh::services
