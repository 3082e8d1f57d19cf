/*
 * Starts the attribution SDK and passes events and consent on to it. The _sdk pointer is the
 * shared state: it is null until Init obtains an instance, and SendEvent and SetConsent do nothing
 * before that. Once connected, the SDK hands its deep link data to DeferredDeeplinkCallback, which
 * fills attributionData.
 */
#include "services/analytics/AttributionProvider.h"

#include "engine/core/Log.h"
#include "sdk/attribution/AttributionSdk.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"

namespace hh::services {

void AttributionProvider::Init() {
    // Init is reached from MmpManager and from each resume; this test makes the connection and the
    // subscriptions happen once.
    if (_sdk)
        return;
    QuorvelManager* root = Root();
    _sdk = root->Attribution().GetInstance(root->Config().attributionApiKey);
    // _sdk stays null on this path, so the next resume tries again.
    if (!_sdk) {
        QuorvelConfig::LogWarning("attribution API key is empty; attribution is not started");
        return;
    }
    _sdk->SetCustomerUserId(root->DeviceUniqueIdentifier());
    _sdk->Connect();
    _sdk->GetDeeplink([this](const std::map<std::string, std::string>& data) { DeferredDeeplinkCallback(data); });
    _sdk->SubscribeMediationImpressions();
}

void AttributionProvider::SendEvent(std::string_view eventName) {
    if (_sdk)
        _sdk->SendEvent(eventName);
}

void AttributionProvider::SetConsent(bool consent) {
    if (!_sdk)
        return;
    if (consent)
        _sdk->OptIn();
    else
        _sdk->OptOut();
}

void AttributionProvider::OnApplicationPause(bool paused) {
    if (!paused)
        Init();
}

void AttributionProvider::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
    attributionData.is_init = true;
    const std::pair<const char*, std::string*> fields[] = {
        {"advertising_id", &attributionData.advertising_id},
        {"ad_network", &attributionData.ad_network},
        {"campaign_id", &attributionData.campaign_id},
        {"campaign_name", &attributionData.campaign_name},
        {"site_id", &attributionData.site_id},
        {"referrer", &attributionData.referrer},
        {"deferred_deeplink_url", &attributionData.deferred_deeplink_url},
    };
    // A key missing from the data leaves its field as it was: a second callback holding only
    // campaign_id keeps the earlier ad_network. The two flags below are recomputed on each
    // callback and become false when their key is missing.
    for (const auto& [key, field] : fields)
        if (auto it = data.find(key); it != data.end())
            *field = it->second;
    // Only the exact text "true" counts; "True" or "1" gives false.
    const auto isTrue = [&](const char* key) {
        auto it = data.find(key);
        return it != data.end() && it->second == "true";
    };
    attributionData.clicked_link = isTrue(sdk::AttributionSdk::kClickedLinkKey);
    attributionData.is_first_session = isTrue("is_first_session");
}

} // namespace hh::services
