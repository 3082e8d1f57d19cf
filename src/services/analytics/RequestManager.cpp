#include "services/analytics/RequestManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/WebPost.h"
#include "services/core/ABTestingManager.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/data/QuorvelDataManager.h"

namespace hh::services {

void RequestManager::Awake() { Root()->requestManager = this; }

void RequestManager::Start() {
    const auto& query = Root()->Settings().queryAdvertisingId;
    if (!query)
        return;
    // An empty answer is not stored, so an identifier saved earlier stays in place.
    query([](const std::string& advertisingId) {
        if (!advertisingId.empty())
            QuorvelDataManager::SetAdvertisingId(advertisingId);
    });
}

void RequestManager::Update() { Root()->Web().Poll(); }

std::string RequestManager::GetUrlEmpty(std::string_view path) const {
    const QuorvelConfig& config = Root()->Config();
    const std::string& base = config.requestDevelopment ? config.requestDevelopmentBaseUrl : config.requestBaseUrl;
    if (base.empty())
        return {};
    // No separator is put between base and version, so the base must end with its own slash:
    // "base/" with "v1" and "session" gives "base/v1/session".
    return fmt::format("{}{}/{}", base, config.requestApiVersion, path);
}

void RequestManager::SendPost(const std::string& url, const std::string& body, Completion completion) {
    if (url.empty()) {
        if (!m_DisabledLogged)
            Log::Info("[Orvix - Request] no endpoint base address is configured; session records are not posted");
        m_DisabledLogged = true;
        return;
    }
    const int serial = m_NextSerial++;
    m_Pending.emplace(serial, url);
    Root()->Web().Post(url, body, {{"Content-Type", "application/json"}}, Root()->Config().requestTimeoutSeconds,
                       [this, serial, url, completion = std::move(completion)](const WebResponse& response) {
                           m_Pending.erase(serial);
                           if (!response.ok) {
                               RequestLog(fmt::format("][ERROR] {} {}", url, response.error), true);
                               return;
                           }
                           RequestLog(fmt::format("[DONE] {} HTTP {}", url, response.status), false);
                           if (completion)
                               completion(response.body);
                       });
    // The body carries the device key and the advertising identifier: the log line names the size only.
    RequestLog(fmt::format("[POST] {} = {} bytes of JSON", url, body.size()), false);
}

void RequestManager::FinishAtQuit() {
    if (m_Pending.empty())
        return;
    m_Quitting = true;
    WebPost& web = Root()->Web();
    web.Drain(kQuitWaitSeconds);
    web.Poll();
    for (const auto& [serial, url] : m_Pending)
        RequestLog(fmt::format("][ERROR] {} no answer within {} s of quitting; the request is dropped", url,
                               kQuitWaitSeconds),
                   true);
    m_Pending.clear();
}

void RequestManager::RequestLog(std::string_view message, bool error) const {
    // A failed request is always said once, whatever the log switches: it is lost, never retried. At quit the
    // outcome is the last word on the session record, so it is written either way.
    if (error)
        Log::Warn("[Orvix - Request]{}", message);
    else if (m_Quitting || HasLogCategory(Root()->Config().activeLogs, QuorvelLogCategories::OrvixRequests))
        Log::Info("[Orvix - Request]{}", message);
}

std::string RequestManager::GetDeviceKey() const { return Root()->DeviceUniqueIdentifier(); }
std::string RequestManager::GetAdvertisingId() const { return QuorvelDataManager::GetAdvertisingId(); }
std::string RequestManager::GetGameKey() const { return Root()->Config().gameQuorvelId; }
std::string RequestManager::GetGameVersion() const { return Root()->Settings().appVersion; }

// The first call may draw and store the player's sample, since GetPlayerSample does so on demand.
// Without an A/B manager the result is an empty string.
std::string RequestManager::GetGameAbTesting() const {
    ABTestingManager* ab = Root()->abTestingManager;
    return ab ? ab->GetPlayerSample() : std::string();
}

} // namespace hh::services
