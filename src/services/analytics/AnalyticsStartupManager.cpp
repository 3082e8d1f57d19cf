/*
 * Asks the analytics SDK to check its dependencies when Start runs and keeps the outcome in
 * _initState. While the answer is pending, OnInitHandling queues actions on _onInitTried; the
 * answer raises that signal with the final state, and later calls read the stored state instead.
 */
#include "services/analytics/AnalyticsStartupManager.h"

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "services/core/QuorvelManager.h"

namespace hh::services {

void AnalyticsStartupManager::Awake() { Root()->analyticsStartupManager = this; }

void AnalyticsStartupManager::Start() {
    sdk::AnalyticsSdk& analytics = Root()->Analytics();
    analytics.CheckAndFixDependenciesAsync([this, &analytics](sdk::DependencyStatus status) {
        if (status == sdk::DependencyStatus::Available) {
            analytics.SetAnalyticsCollectionEnabled(true);
            _initState = InitState::InitSuccessful;
        } else {
            Log::Error("[Analytics] could not resolve the analytics dependencies: {}",
                       sdk::DependencyStatusName(status));
            _initState = InitState::InitFailed;
        }
        // The state is stored before the signal is raised, so a listener that asks IsInitialized()
        // already sees the result.
        _onInitTried.Invoke(_initState);
    });
}

void AnalyticsStartupManager::OnInitHandling(InitAction action, bool executeIfAlreadyInit) {
    if (_initState == InitState::Checking) {
        _onInitTried.AddListener(std::move(action));
        return;
    }
    // Calling an empty std::function throws, hence the test on the action.
    if (executeIfAlreadyInit && action)
        action(_initState);
}

} // namespace hh::services
