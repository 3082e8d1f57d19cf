#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "sdk/analytics/AnalyticsSdk.h"

namespace hh::fw {
class SoundManager;
}

namespace hh::services {

/// What the program tells the publisher layer about this run; nothing in the layer reads the command line or the
/// environment itself.
struct ServicesSettings {
    /// Root of the layer's resources (the configuration, the root template, translations, flags).
    std::filesystem::path resourcesRoot;
    /// A configuration profile laid over the shipped configuration: the name of a file (without ".json") in the
    /// resources' "QuorvelConfigProfiles" folder. Empty: the configuration as shipped.
    std::string configProfile;
    /// Where prefs.db, analytics.jsonl and attribution.jsonl live.
    std::filesystem::path dataDir;
    std::string appVersion;
    std::string bundleId = "com.haulhero.game";
    std::string installerName;
    /// A developer build: diagnostic logs and the forced A/B sample stay as configured.
    bool testBuild = false;
    /// No window: full-screen ads end by themselves after their duration.
    bool headless = true;
    /// Seed of the mediation stand-in's fill and revenue draws.
    uint64_t seed = 1;
    /// The device's language as the platform names it ("English", "Ukrainian"); empty when none is reported.
    std::string systemLanguage;
    /// What the analytics stand-in's dependency check reports (a test scripts a failure here).
    sdk::DependencyStatus analyticsDependencies = sdk::DependencyStatus::Available;
    /// Opens a web page in the system browser; absent = only logged.
    std::function<void(const std::string& url)> openUrl;
    /// Asks the platform for the advertising identifier; the answer comes later, on the main thread ("" when the
    /// platform has none). Absent: the platform has no such identifier.
    std::function<void(std::function<void(const std::string& id)> answer)> queryAdvertisingId;
    /// The game's sound, which the settings window's Sound and Music switches turn on and off; absent = no switches
    /// apply (they still show and persist).
    fw::SoundManager* sound = nullptr;
    /// Ends the program at the end of this frame (the A/B chooser restarts the game as a fresh install).
    std::function<void()> quit;
};

} // namespace hh::services
