/*
 * Makes the layer's components known to the engine's registry by name, so that templates can
 * create them. The services share one loader that accepts no properties, while the i18n and UI
 * components are added by their own registration functions.
 */
#include "services/core/ServicesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonProperties.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsStartupManager.h"
#include "services/analytics/AttributionProvider.h"
#include "services/analytics/MmpManager.h"
#include "services/analytics/RequestManager.h"
#include "services/core/ABTestingManager.h"
#include "services/core/QuorvelManager.h"
#include "services/core/SocialManager.h"
#include "services/data/QuorvelDataManager.h"
#include "services/i18n/I18nComponents.h"
#include "services/ui/ServicesUiComponents.h"

namespace hh::services {
namespace {

/// A service takes its settings from the configuration asset, never from its template: any property is a typo.
template <class T>
void RegisterPlain(ComponentRegistry& registry, const char* name) {
    // The component argument is unnamed because nothing is ever written to it. The list of allowed
    // keys is empty, so one property in a template is enough to make the check fail, and its
    // result is returned to the registry.
    registry.RegisterType<T>(name, [](T&, const nlohmann::json& properties, const LoadContext& at) {
        return RejectUnknownKeys(properties, {}, at);
    });
}

} // namespace

// The strings are the names templates must use, so renaming one means changing the templates with
// it. A new service needs its own line here.
void RegisterServicesComponents(ComponentRegistry& registry) {
    RegisterPlain<QuorvelManager>(registry, "QuorvelManager");
    RegisterPlain<QuorvelDataManager>(registry, "QuorvelDataManager");
    RegisterPlain<ABTestingManager>(registry, "ABTestingManager");
    RegisterPlain<MmpManager>(registry, "MmpManager");
    RegisterPlain<AttributionProvider>(registry, "AttributionProvider");
    RegisterPlain<AdsManager>(registry, "AdsManager");
    RegisterPlain<AnalyticsStartupManager>(registry, "AnalyticsStartupManager");
    RegisterPlain<RequestManager>(registry, "RequestManager");
    RegisterPlain<AnalyticsManager>(registry, "AnalyticsManager");
    RegisterPlain<SocialManager>(registry, "SocialManager");
    RegisterI18nComponents(registry);
    RegisterServicesUiComponents(registry);
}

} // namespace hh::services
