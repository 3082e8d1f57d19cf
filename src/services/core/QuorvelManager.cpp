/*
 * Runs the publisher layer's root from waking to destruction. Awake takes the parts the
 * bootstrapper left in the context and registers itself there, Start counts the launch, Update
 * ticks the SDKs, and the destructor withdraws the registration. Between them, a single flag pairs
 * level starts with level ends, so analytics and the stored counters see them alternate. A second
 * root deactivates and destroys itself in Awake and never owns parts.
 */
#include "services/core/QuorvelManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/MmpManager.h"
#include "services/core/BaseManager.h"
#include "services/core/QuorvelBootstrapper.h"
#include "services/core/QuorvelRootParts.h"
#include "services/core/ServicesContext.h"
#include "services/data/QuorvelDataManager.h"

namespace hh::services {

QuorvelManager* QuorvelManager::instance() { return BaseManager::Root(); }

// Defined here, where QuorvelRootParts is complete; the header only forward-declares it, and the
// unique_ptr member needs the full type to delete it.
QuorvelManager::QuorvelManager() = default;

// A duplicate never got a context, so it must not clear the live root's registration. For the real
// root the pointers are cleared first, because m_Parts, which owns the store m_Prefs points to, is
// freed only after this body ends.
QuorvelManager::~QuorvelManager() {
    if (!m_Context || m_Context->m_Root != this)
        return;
    m_Context->m_Root = nullptr;
    m_Context->m_Prefs = nullptr;
}

void QuorvelManager::Awake() {
    if (instance()) {
        // Only one root per run: this one and its services go before any of them is created.
        m_Duplicate = true;
        Owner().SetActive(false);
        GetWorld().Destroy(Owner());
        return;
    }
    ServicesContext* context = ServicesContext::Current();
    HH_ASSERT(context && context->m_Pending, "the QuorvelManager template is instantiated only by QuorvelBootstrapper");
    // Moving leaves m_Pending null, which is how the bootstrapper learns that the parts were
    // taken.
    m_Parts = std::move(context->m_Pending);
    m_Context = context;
    context->m_Root = this;
    // From here on the typed values read and write this root's store.
    context->m_Prefs = m_Parts->prefs.get();
    m_Parts->mediation->SetOverlayParent(&Owner());
    // Must follow the move, since IsTestBuild reads m_Parts. It overwrites the root's own copy of
    // the configuration, so services reading Config() later find these logs off whatever the asset
    // says.
    if (!IsTestBuild()) {
        m_Parts->config.activeLogs = QuorvelLogCategories::None;
        m_Parts->config.ABDebugLog = false;
    }
    Log::Info("[Orvix] QuorvelManager : Initialize !");
}

void QuorvelManager::Start() {
    if (m_Duplicate)
        return;
    // Counted before the comparison below, so the twentieth launch itself reads 20.
    QuorvelDataManager::IncrementPlayerLaunchCount();
    if (GetPlayerLaunchCount() == 20 && mmpManager) {
        // The listener must know its own id to remove itself, but AddListener returns the id only
        // after the lambda is made. Both share one slot that is filled in afterwards; capturing
        // the number by value would keep the initial 0.
        auto id = std::make_shared<ListenerId>(0);
        MmpManager* mmp = mmpManager;
        *id = mmp->OnMmpsInit.AddListener([mmp, id] {
            mmp->SendEvent("20_game_launch");
            mmp->OnMmpsInit.RemoveListener(*id);
        });
    }
}

void QuorvelManager::Update() {
    // A duplicate returned from Awake without parts.
    if (!m_Parts)
        return;
    const float delta = Time().UnscaledDeltaTime();
    m_Parts->analytics->Tick();
    m_Parts->attribution->Tick();
    m_Parts->social->Tick();
    m_Parts->mediation->Tick(delta);
}

// These accessors dereference m_Parts, so they are valid only once Awake has taken the parts, and
// not on a duplicate.
QuorvelConfig& QuorvelManager::Config() { return m_Parts->config; }
const QuorvelConfig& QuorvelManager::Config() const { return m_Parts->config; }
const ServicesSettings& QuorvelManager::Settings() const { return m_Parts->settings; }
bool QuorvelManager::IsTestBuild() const { return m_Parts->settings.testBuild; }
PrefsStore& QuorvelManager::Prefs() { return *m_Parts->prefs; }
WebPost& QuorvelManager::Web() { return *m_Parts->web; }
sdk::MediationSdk& QuorvelManager::Mediation() { return *m_Parts->mediation; }
sdk::AnalyticsSdk& QuorvelManager::Analytics() { return *m_Parts->analytics; }
sdk::AttributionSdk& QuorvelManager::Attribution() { return *m_Parts->attribution; }
sdk::SocialSdk& QuorvelManager::Social() { return *m_Parts->social; }
const std::string& QuorvelManager::DeviceUniqueIdentifier() const { return m_Parts->deviceId; }

int QuorvelManager::GetPlayerLaunchCount() const { return QuorvelDataManager::GetPlayerLaunchCount(); }
bool QuorvelManager::IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

void QuorvelManager::OnGameStarted(int level) {
    if (m_HasGameStarted)
        return;
    // Set before analytics is told, so HasGameStarted() is already true during that call.
    // currentLevel() still gives the previous level there: starting 5 after 4 reads 4, which is
    // why the level is passed as an argument.
    m_HasGameStarted = true;
    if (analyticsManager)
        analyticsManager->OnGameStarted(level);
    QuorvelDataManager::IncrementPlayerGameCount();
    _currentLevel = level;
}

void QuorvelManager::OnGameFinished(bool levelComplete) { _OnGameFinished(levelComplete, nullptr); }

void QuorvelManager::OnGameFinished(bool levelComplete, float score) {
    // The nested braces make an object, not an array: a score of 12.5 becomes {"score":12.5}.
    const nlohmann::json data = {{"score", score}};
    _OnGameFinished(levelComplete, &data);
}

void QuorvelManager::OnGameFinished(bool levelComplete, const nlohmann::json& data) {
    _OnGameFinished(levelComplete, &data);
}

// Common end of the three overloads; a null pointer means no data and is reported as "{}".
void QuorvelManager::_OnGameFinished(bool levelComplete, const nlohmann::json* data) {
    if (!m_HasGameStarted)
        return;
    std::string json = "{}";
    if (data) {
        // dump() throws on strings that are not valid UTF-8. The level must still end, so the
        // error is logged and json stays "{}".
        try {
            json = data->dump();
        } catch (const nlohmann::json::exception& e) {
            Log::Error("Could not generate Json from the data given at the end of level {}: {}", _currentLevel,
                       e.what());
        }
    }
    // Cleared before analytics is told; _currentLevel is kept, as the counter below needs it.
    m_HasGameStarted = false;
    if (analyticsManager)
        analyticsManager->OnGameFinished(levelComplete, json);
    QuorvelDataManager::IncrementLevelPlayed(_currentLevel, levelComplete);
}

} // namespace hh::services
