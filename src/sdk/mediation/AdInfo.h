#pragma once
#include <string>
#include <string_view>

namespace hh::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// The format's name as ad records carry it: "BANNER", "INTER", "REWARDED".
std::string_view AdFormatName(AdFormat format);

/// What every ad event tells about the ad it concerns.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0; ///< USD; only revenue-paid events carry a value
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };

/// What the SDK reports once it has started.
struct SdkConfiguration {
    std::string countryCode;
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

} // namespace hh::sdk
