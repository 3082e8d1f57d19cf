#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"
#include "sdk/mediation/AdInfo.h"

namespace hh::sdk {

/// How the local mediation stand-in behaves: how long loads take, how often they fill, how long ads run and what
/// they pay. Every draw comes from one seeded generator, so a run is repeatable.
struct MediationSettings {
    float initLatency = 0.2f;          ///< seconds from Initialize to the initialised event
    float loadLatency = 0.5f;          ///< seconds from a load to its loaded or failed event
    float fillRate = 1.0f;             ///< chance that a load fills, 0..1
    float interstitialDuration = 5.0f; ///< seconds before an interstitial can be closed
    float rewardedDuration = 15.0f;    ///< seconds of a rewarded ad; closing earlier earns nothing
    float bannerRefresh = 30.0f;       ///< seconds between banner impressions while it is shown
    double bannerRevenue = 0.00004;    ///< USD per impression, each draw between half and one and a half times this
    double interstitialRevenue = 0.004;
    double rewardedRevenue = 0.012;
    std::string countryCode = "US";
    ConsentFlowUserGeography geography = ConsentFlowUserGeography::Other;
    std::string networkName = "LocalNetwork";
    /// What a rewarded ad's screen says: the desktop's short card calls itself a sponsor's.
    std::string rewardedCaption = "Advertisement (rewarded)";

    /// Reads the settings object; unknown keys and values of the wrong type fail naming file and key.
    static Result<MediationSettings> FromJson(const nlohmann::json& json, const std::string& where);
};

} // namespace hh::sdk
