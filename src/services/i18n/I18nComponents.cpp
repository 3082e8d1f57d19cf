/*
 * Tells the component registry how to fill the localisation components from template JSON. Each
 * callback first refuses property names it does not know, then reads the ones it has and stores
 * them in the component. The first failing Status is returned at once, which leaves later
 * properties unread.
 */
#include "services/i18n/I18nComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiJson.h"
#include "services/i18n/I18nElement.h"
#include "services/i18n/I18nManager.h"
#include "services/i18n/I18nResourcesManager.h"
#include "services/i18n/LangSelector.h"

namespace hh::services {

void RegisterI18nComponents(ComponentRegistry& registry) {
    registry.RegisterType<I18nResourcesManager>(
        "I18nResourcesManager", [](I18nResourcesManager& resources, const nlohmann::json& p, const LoadContext& at) {
            if (Status s = RejectUnknownKeys(p, {"catalog"}, at); !s)
                return s;
            std::string catalog;
            if (Status s = ReadProperty(p, "catalog", catalog, at); !s)
                return s;
            // Only the name is stored here; the file is read by Prepare, which does its work once,
            // so the name has to be set before then.
            resources.SetCatalogName(std::move(catalog));
            return Status::Success();
        });
    registry.RegisterType<I18nManager>(
        "I18nManager", [](I18nManager& manager, const nlohmann::json& p, const LoadContext& at) {
            if (Status s = RejectUnknownKeys(p, {"resources"}, at); !s)
                return s;
            // The manager keeps a plain pointer to the component found through the link and does
            // not own it.
            return ReadComponentLink<I18nResourcesManager>(
                p, "resources", manager.Owner(), "I18nResourcesManager", at,
                [&manager](I18nResourcesManager& resources) { manager.SetResources(&resources); });
        });
    registry.RegisterType<I18nElement>("I18nElement",
                                       [](I18nElement&, const nlohmann::json& p, const LoadContext& at) {
                                           // The list of allowed names is empty: the element takes
                                           // its key from the label's text, so a template gives it
                                           // no properties.
                                           return RejectUnknownKeys(p, {}, at);
                                       });
    registry.RegisterType<LangSelector>(
        "LangSelector", [](LangSelector& selector, const nlohmann::json& p, const LoadContext& at) {
            if (Status s = RejectUnknownKeys(p, {"button", "icon"}, at); !s)
                return s;
            if (Status s = ReadComponentLink<Button>(p, "button", selector.Owner(), "Button", at,
                                                     [&selector](Button& b) { selector.bLang = &b; });
                !s)
                return s;
            return ReadComponentLink<Image>(p, "icon", selector.Owner(), "Image", at,
                                            [&selector](Image& i) { selector.icon = &i; });
        });
}

} // namespace hh::services
