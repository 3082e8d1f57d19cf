/*
 * Writes calls and events as JSON lines and holds deep-link requests until they can be answered.
 * GetDeeplink only queues a callback; Tick delivers the data, but not before Connect has been
 * called.
 */
#include "sdk/attribution/AttributionSdk.h"

#include <chrono>

#include "engine/core/Log.h"

namespace hh::sdk {
namespace {

double UnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

AttributionSdk::AttributionSdk(std::filesystem::path file, std::map<std::string, std::string> deeplink)
    : m_File(std::move(file)), m_Deeplink(std::move(deeplink)) {
    // With no data given, the callbacks hear of a first session without a clicked link.
    if (m_Deeplink.empty())
        m_Deeplink = {{"is_first_session", "true"}, {kClickedLinkKey, "false"}};
}

AttributionSdk* AttributionSdk::GetInstance(std::string_view apiKey) {
    if (apiKey.empty())
        return nullptr;
    m_ApiKey = apiKey;
    return this;
}

void AttributionSdk::Connect() {
    m_Connected = true;
    m_File.Append({{"time", UnixSeconds()}, {"call", "connect"}});
}

void AttributionSdk::GetDeeplink(DeeplinkCallback callback) { m_Pending.push_back(std::move(callback)); }

// An event sent before Connect is still written, with connected false.
void AttributionSdk::SendEvent(std::string_view name) {
    m_File.Append({{"time", UnixSeconds()}, {"event", name}, {"connected", m_Connected}});
}

void AttributionSdk::OptIn() { m_File.Append({{"time", UnixSeconds()}, {"call", "opt_in"}}); }

void AttributionSdk::OptOut() { m_File.Append({{"time", UnixSeconds()}, {"call", "opt_out"}}); }

void AttributionSdk::Tick() {
    if (!m_Connected)
        return;
    std::vector<DeeplinkCallback> pending;
    // The queue is emptied first, so a callback may ask again and is answered on the next Tick.
    pending.swap(m_Pending);
    for (auto& callback : pending)
        callback(m_Deeplink);
}

} // namespace hh::sdk
