#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/JsonLinesFile.h"

namespace hh::sdk {

/// A local stand-in for the attribution SDK: what it would send goes as JSON lines to attribution.jsonl. The
/// customer user identifier is kept, never written.
class AttributionSdk {
public:
    /// The SDK's name, and the key of its clicked-link flag in the deep-link data.
    static constexpr const char* kName = "Waymark";
    static constexpr const char* kClickedLinkKey = "clicked_waymark_link";
    using DeeplinkCallback = std::function<void(const std::map<std::string, std::string>& data)>;

    /// `deeplink` is the deferred deep-link data the SDK will deliver (scripted for tests).
    explicit AttributionSdk(std::filesystem::path file, std::map<std::string, std::string> deeplink = {});

    /// The SDK instance for the API key, or null for an empty key.
    AttributionSdk* GetInstance(std::string_view apiKey);
    void SetCustomerUserId(std::string id) { m_UserId = std::move(id); }
    void Connect();
    bool Connected() const { return m_Connected; }
    /// The data arrives on a later Tick.
    void GetDeeplink(DeeplinkCallback callback);
    /// Ad revenue from the mediation SDK then reaches the attribution SDK directly.
    void SubscribeMediationImpressions() { m_ImpressionsSubscribed = true; }
    bool ImpressionsSubscribed() const { return m_ImpressionsSubscribed; }
    void SendEvent(std::string_view name);
    void OptIn();
    void OptOut();
    void Tick();

private:
    JsonLinesFile m_File;
    std::map<std::string, std::string> m_Deeplink;
    std::string m_ApiKey;
    std::string m_UserId;
    bool m_Connected = false;
    bool m_ImpressionsSubscribed = false;
    std::vector<DeeplinkCallback> m_Pending;
};

} // namespace hh::sdk
