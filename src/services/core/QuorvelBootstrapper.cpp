/*
 * Turns the run's settings into a live root in one pass. It reads the configuration and the
 * template, opens the preferences store, builds the SDK objects and leaves them all in the
 * context's m_Pending; instantiating the template then wakes a QuorvelManager, which takes them
 * from there. Files are read and checked before anything is written to the data folder, and each
 * failure returns early with its own error. Success is judged by two signs: the pending parts were
 * taken and the context has a root.
 */
#include "services/core/QuorvelBootstrapper.h"

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceFacts.h"
#include "services/core/QuorvelManager.h"
#include "services/core/QuorvelRootParts.h"
#include "services/core/ServicesComponents.h"
#include "services/core/ServicesContext.h"

namespace hh::services {

void QuorvelBootstrapper::RegisterComponents(ComponentRegistry& registry) { RegisterServicesComponents(registry); }

Status QuorvelBootstrapper::ExecuteQuorvelManager(ServicesContext& context, World& world,
                                                  const ServicesSettings& settings) {
    HH_ASSERT(ServicesContext::Current() == &context, "the publisher layer boots in the current services context");
    if (context.Root())
        return {};
    // Held locally until the hand-over below, so an early return frees whatever has been built so
    // far.
    auto parts = std::make_unique<QuorvelRootParts>();
    parts->settings = settings;

    const std::filesystem::path configFile = settings.resourcesRoot / fmt::format("{}.json", QuorvelConfig::kAssetName);
    // With configProfile "easy" this is QuorvelConfigProfiles/easy.json under the resources root.
    // With an empty profile the path is built but not read.
    const std::filesystem::path profileFile =
        settings.resourcesRoot / kProfileFolder / fmt::format("{}.json", settings.configProfile);
    auto config = settings.configProfile.empty() ? QuorvelConfig::Load(configFile)
                                                 : QuorvelConfig::Load(configFile, profileFile);
    if (!config)
        return config.TakeError();
    parts->config = std::move(*config);
    // Used only in messages, so an error in the mediationSdk section names the same source as an
    // error in any other setting.
    const std::string configName = settings.configProfile.empty()
                                       ? configFile.string()
                                       : QuorvelConfig::SourceName(configFile, profileFile);
    // The section was only checked to be an object when the configuration was read; its contents
    // are parsed here, early enough to fail before the data folder is touched.
    auto mediation = sdk::MediationSettings::FromJson(parts->config.mediationSdk, configName + ": mediationSdk");
    if (!mediation)
        return mediation.TakeError();

    const std::filesystem::path templateFile = settings.resourcesRoot / fmt::format("{}.json", kRootTemplate);
    auto rootTemplate = ObjectTemplate::Load(templateFile);
    if (!rootTemplate)
        return rootTemplate.TakeError();

    // The error_code overload returns instead of throwing, so the outcome is decided by whether
    // the store below opens.
    std::error_code ec;
    std::filesystem::create_directories(settings.dataDir, ec);
    auto prefs = PrefsStore::Open(settings.dataDir / "prefs.db");
    if (!prefs)
        return prefs.TakeError();
    parts->prefs = std::move(*prefs);
    auto deviceId = DeviceUniqueIdentifier(settings.dataDir);
    if (!deviceId)
        return deviceId.TakeError();
    parts->deviceId = std::move(*deviceId);

    parts->web = std::make_unique<WebPost>();
    parts->analytics = std::make_unique<sdk::AnalyticsSdk>(settings.dataDir / "analytics.jsonl", settings.analyticsDependencies);
    parts->attribution = std::make_unique<sdk::AttributionSdk>(settings.dataDir / "attribution.jsonl");
    parts->social = std::make_unique<sdk::SocialSdk>();
    parts->mediation = std::make_unique<sdk::MediationSdk>(world, std::move(*mediation), settings.seed, settings.headless);

    // The types may already be there from an earlier RegisterComponents call; they must be known
    // before the template, which names them, is instantiated.
    if (!world.Registry().Has("QuorvelManager"))
        RegisterServicesComponents(world.Registry());
    context.m_Pending = std::move(parts);
    auto root = rootTemplate->Instantiate(world);
    // Read before the reset below, which would make the pointer null in either case. The reset
    // drops parts no root took, so they can't linger in the context after a failure.
    const bool taken = !context.m_Pending;
    context.m_Pending.reset();
    if (!root)
        return root.TakeError();
    // The template can instantiate well and still hold no QuorvelManager; the object is then
    // destroyed, so a failed boot leaves nothing in the world.
    if (!taken || !context.Root()) {
        world.Destroy(**root);
        return Error{fmt::format("{}: the root object has no QuorvelManager component", templateFile.string())};
    }
    return {};
}

} // namespace hh::services
