#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "services/core/QuorvelLogCategories.h"

namespace hh::services {

/// The publisher layer's configuration asset ("QuorvelConfigData"), edited by developers. Field names are the
/// asset's keys; a key left out keeps the value below.
struct QuorvelConfig {
    /// The layer's version, shown in the settings window and sent with every session.
    static constexpr std::string_view VERSION = "2.19.1";
    /// Name of the asset among the resources.
    static constexpr std::string_view kAssetName = "QuorvelConfigData";

    std::string gameQuorvelId;
    unsigned ABVersion = 1;
    std::string ABForcedSample;
    std::vector<std::string> ABSamples;
    bool ABDebugLog = true;
    bool UseBanners = true;
    bool TransparentBannerBackground = false;
    bool displayBannerOnStart = true;
    float InterstitialInterval = 20.0f;
    bool rewardedResetDelay = false;
    bool useCustomFirstInterDelay = false;
    float firstInterstitialDelay = 300.0f;
    bool SkipFirstInterCall = true;
    bool PauseGameDuringAd = true;
    QuorvelLogCategories activeLogs = QuorvelLogCategories::None;
    bool overrideSettingsWindow = false;
    /// Template name of a replacement settings window, among the resources; empty = none.
    std::string newSettingsWindowTemplate;
    std::string SocialAppId;
    bool MmpAttribution = true;
    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidBanner;

    // Settings of the layer that are not game tuning.
    /// Privacy-policy page opened by the settings window's data-privacy button.
    std::string dataPrivacyUrl;
    /// Lower-case hex SHA-256 of the debug window's access code; the code itself is never stored.
    std::string debugAccessCodeHash;
    /// Session endpoint: base address (ending in "/"), API version, development switch. Empty base = no posting.
    std::string requestBaseUrl;
    std::string requestDevelopmentBaseUrl;
    int requestApiVersion = 6;
    bool requestDevelopment = false;
    /// A session post that has not finished after this long is given up.
    float requestTimeoutSeconds = 10.0f;
    /// Sent as "ad_platform" and, in capitals, as the session's mediation name.
    std::string mediationName = "Drannik";
    /// The attribution provider's name: the session's "mmp" and the key of its record.
    std::string attributionName = "Waymark";
    std::string attributionApiKey;
    /// The mediation stand-in's tuning (latency, fill, durations, revenue), read by the SDK itself.
    nlohmann::json mediationSdk = nlohmann::json::object();

    /// Reads the asset's JSON; an unknown key or a value of the wrong type fails naming the file and key.
    static Result<QuorvelConfig> Parse(std::string_view text, const std::string& fileName);
    static Result<QuorvelConfig> Load(const std::filesystem::path& file);
    /// The asset with a profile laid over it: the profile is a JSON merge patch of the same keys, checked on its own
    /// first so a bad key names the profile's file.
    static Result<QuorvelConfig> Load(const std::filesystem::path& file, const std::filesystem::path& profile);
    /// How a configuration read with a profile names itself in messages ("a.json with b.json").
    static std::string SourceName(const std::filesystem::path& file, const std::filesystem::path& profile);

    /// Logs "[Orvix][CONFIG]" followed by the message, as a warning.
    static void LogWarning(std::string_view message);
};

} // namespace hh::services
