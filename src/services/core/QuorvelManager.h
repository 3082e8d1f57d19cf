#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace hh {
class PrefsStore;
class WebPost;
} // namespace hh

namespace hh::sdk {
class AnalyticsSdk;
class AttributionSdk;
class MediationSdk;
class SocialSdk;
} // namespace hh::sdk

namespace hh::services {

class ABTestingManager;
struct QuorvelConfig;
struct ServicesSettings;
class AdsManager;
class AnalyticsManager;
class AnalyticsStartupManager;
class I18nManager;
class MmpManager;
class QuorvelDataManager;
class RequestManager;
class SettingManager;
class ServicesContext;
class SocialManager;
struct QuorvelRootParts;

/// The publisher layer's root: one per run, created by the bootstrapper, holding the configuration, the outside
/// SDKs and one field per service. The game reaches the layer only through `instance`.
class QuorvelManager : public Behaviour {
public:
    /// The current context's live root, or null before the bootstrap (and after the root is gone).
    static QuorvelManager* instance();

    QuorvelManager();
    ~QuorvelManager() override;

    /// A level is running: started and not yet finished.
    bool HasGameStarted() const { return m_HasGameStarted; }
    /// The level given to the last accepted OnGameStarted.
    int currentLevel() const { return _currentLevel; }

    QuorvelConfig& Config();
    const QuorvelConfig& Config() const;
    const ServicesSettings& Settings() const;

    // Services; each registers itself here in its creation step.
    ABTestingManager* abTestingManager = nullptr;
    AdsManager* adsManager = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    SocialManager* socialManager = nullptr;
    I18nManager* i18nManager = nullptr;
    MmpManager* mmpManager = nullptr;
    RequestManager* requestManager = nullptr;
    SettingManager* settingManager = nullptr;
    QuorvelDataManager* dataManager = nullptr;
    AnalyticsStartupManager* analyticsStartupManager = nullptr;

    /// A level starts (ignored while one is running).
    void OnGameStarted(int level);
    /// The running level ends (ignored when none is running); the overloads add a score or any data.
    void OnGameFinished(bool levelComplete);
    void OnGameFinished(bool levelComplete, float score);
    void OnGameFinished(bool levelComplete, const nlohmann::json& data);

    int GetPlayerLaunchCount() const;
    /// The launch count is exactly 1.
    bool IsFirstTimeAppLaunched() const;
    /// A developer build: configured diagnostic logs and the forced A/B sample apply.
    bool IsTestBuild() const;

    // What the services talk to.
    PrefsStore& Prefs();
    WebPost& Web();
    sdk::MediationSdk& Mediation();
    sdk::AnalyticsSdk& Analytics();
    sdk::AttributionSdk& Attribution();
    sdk::SocialSdk& Social();
    /// The device's unique identifier (stable per data dir); never logged.
    const std::string& DeviceUniqueIdentifier() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void _OnGameFinished(bool levelComplete, const nlohmann::json* data);

    bool m_HasGameStarted = false;
    int _currentLevel = 0;
    bool m_Duplicate = false;
    ServicesContext* m_Context = nullptr;      ///< the context this root registered in; it lets go of it there
    std::unique_ptr<QuorvelRootParts> m_Parts; ///< handed over by the bootstrapper just before creation
};

} // namespace hh::services
