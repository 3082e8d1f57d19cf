#pragma once
#include <memory>
#include <string>

#include "engine/platform/WebPost.h"
#include "engine/storage/PrefsStore.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/social/SocialSdk.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/ServicesSettings.h"

namespace hh::services {

/// What the root owns besides its services: built by the bootstrapper, handed to the root as it is created.
/// Members go last to first: the SDKs and the web worker before the store they may write to.
struct QuorvelRootParts {
    QuorvelConfig config;
    ServicesSettings settings;
    std::string deviceId;
    std::unique_ptr<PrefsStore> prefs;
    std::unique_ptr<WebPost> web;
    std::unique_ptr<sdk::AnalyticsSdk> analytics;
    std::unique_ptr<sdk::AttributionSdk> attribution;
    std::unique_ptr<sdk::SocialSdk> social;
    std::unique_ptr<sdk::MediationSdk> mediation;
};

} // namespace hh::services
