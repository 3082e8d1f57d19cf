/*
 * Initialises the social SDK from the configured app identifier, then activates the app, and stops
 * game time while the SDK reports the game as hidden.
 */
#include "services/core/SocialManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/social/SocialSdk.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"

namespace hh::services {

void SocialManager::Awake() {
    QuorvelManager* root = Root();
    root->socialManager = this;
    const std::string& appId = root->Config().SocialAppId;
    // Without an identifier the component is disabled, yet it stays registered on the root.
    SetEnabled(!appId.empty());
    if (appId.empty()) {
        QuorvelConfig::LogWarning("social SDK: no app identifier configured; it is not initialised");
        return;
    }
    sdk::SocialSdk& social = root->Social();
    // An SDK that is already up is only activated again, not initialised twice.
    if (social.IsInitialized()) {
        OnInitialized();
        return;
    }
    social.Init(appId, [this] { OnInitialized(); }, [this](bool shown) { OnVisibility(shown); });
}

void SocialManager::OnInitialized() {
    // Also the completion callback of Init, so success has to be checked here.
    sdk::SocialSdk& social = Root()->Social();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        Log::Error("[Social] the social SDK failed to initialise");
}

// Showing the game sets the scale to exactly 1, whatever it was before.
void SocialManager::OnVisibility(bool gameShown) { GetWorld().GetClock().SetTimeScale(gameShown ? 1.0f : 0.0f); }

} // namespace hh::services
