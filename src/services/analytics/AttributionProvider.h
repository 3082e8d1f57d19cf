#pragma once
#include <map>
#include <string>

#include "services/analytics/MmpBaseManager.h"

namespace hh::sdk {
class AttributionSdk;
}

namespace hh::services {

/// What the attribution SDK's deferred deep link told about this install.
struct AttributionData {
    bool is_init = false;
    std::string advertising_id;
    std::string ad_network;
    std::string campaign_id;
    std::string campaign_name;
    std::string site_id;
    std::string referrer;
    std::string deferred_deeplink_url;
    bool clicked_link = false;
    bool is_first_session = false;
};

/// The attribution provider: starts the attribution SDK and forwards events and consent to it.
class AttributionProvider : public MmpBaseManager {
public:
    AttributionData attributionData;

    void Init() override;
    void SendEvent(std::string_view eventName) override;
    void SetConsent(bool consent) override;
    bool Started() const { return _sdk != nullptr; }
    void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);

protected:
    void OnApplicationPause(bool paused) override;

private:
    sdk::AttributionSdk* _sdk = nullptr;
};

} // namespace hh::services
