#pragma once

namespace hh {
class ComponentRegistry;
}

namespace hh::services {

/// Registers the localisation's component types for templates: "I18nResourcesManager" {"catalog"}, "I18nManager"
/// {"resources": path}, "I18nElement" and "LangSelector" {"button", "icon"}.
void RegisterI18nComponents(ComponentRegistry& registry);

} // namespace hh::services
