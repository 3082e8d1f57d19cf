/*
 * Turns what the program knows about a run into the settings of the publisher services, boots
 * them, and later reads their ad counts back for the run report. The report side reaches the
 * manager through its static instance rather than the start context, and leaves the report
 * untouched when there is no manager.
 */
#include "app/PublisherLayer.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/DeviceLocale.h"
#include "app/Version.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "framework/FrameworkRoot.h"
#include "sdk/mediation/AdInfo.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelBootstrapper.h"
#include "services/core/QuorvelManager.h"

namespace hh::app {

Status StartPublisherLayer(const PublisherLayerContext& context) {
    services::ServicesSettings settings;
    settings.resourcesRoot = context.assetRoot / "Resources";
    settings.configProfile = context.options ? context.options->publisherProfile : std::string();
    settings.dataDir = context.dataDir;
    settings.appVersion = Version();
#ifdef NDEBUG
    settings.testBuild = false;
#else
    settings.testBuild = true;
#endif
    settings.headless = !context.windowed;
    // The test is whether a seed was given, not its value, so an explicit 0 is kept; without one
    // the seed is 1.
    settings.seed = context.options && context.options->seed ? *context.options->seed : 1;
    settings.systemLanguage = LanguageNameOfLocale(DeviceLocale());
    if (context.windowed) {
        settings.openUrl = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0)
                Log::Warn("cannot open {}: {}", url, SDL_GetError());
        };
    } else {
        settings.openUrl = [](const std::string& url) { Log::Info("a window would open {}", url); };
    }
    // The quit callback captures this pointer, not the context reference, which may be gone when
    // it is called. The framework must outlive the callback. Unlike options, the framework,
    // services and world must not be null.
    fw::FrameworkRoot* framework = context.framework;
    settings.sound = &framework->Sound();
    settings.quit = [framework] { framework->RequestQuit(0, "the A/B chooser restarts the game"); };
    return services::QuorvelBootstrapper::ExecuteQuorvelManager(*context.services, *context.world, settings);
}

void AddPublisherLayerToReport(nlohmann::json& report) {
    services::QuorvelManager* root = services::QuorvelManager::instance();
    if (!root || !root->adsManager)
        return;
    const services::AdsManager& ads = *root->adsManager;
    report["ads"] = {{"banner", ads.ShownCount(sdk::AdFormat::Banner)},
                     {"interstitial", ads.ShownCount(sdk::AdFormat::Interstitial)},
                     {"rewarded", ads.ShownCount(sdk::AdFormat::Rewarded)}};
}

} // namespace hh::app
