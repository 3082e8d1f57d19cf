#pragma once

namespace hh {
class ComponentRegistry;
}

namespace hh::services {

/// Registers the settings and debug windows' component types for templates: "SettingManager", "SettingsWindow",
/// "SettingsDebugWindow" and "QuorvelInvertedToggle". Scene references are paths from the component's object.
void RegisterServicesUiComponents(ComponentRegistry& registry);

} // namespace hh::services
