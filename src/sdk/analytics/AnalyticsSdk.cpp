/*
 * Writes each event as one JSON line and answers dependency checks from a queue.
 * CheckAndFixDependenciesAsync only stores the continuation; Tick runs it with the status fixed at
 * construction.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <chrono>

namespace hh::sdk {
namespace {

double UnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "UnavailableOther";
}

AnalyticsSdk::AnalyticsSdk(std::filesystem::path file, DependencyStatus status)
    : m_File(std::move(file)), m_Status(status) {}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    m_Pending.push_back(std::move(continuation));
}

void AnalyticsSdk::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    // Of two parameters with the same name, the later value wins.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    // Events are written even while collection is off; the collection field records the setting.
    m_File.Append({{"time", UnixSeconds()}, {"event", name}, {"params", params}, {"collection", m_CollectionEnabled}});
}

void AnalyticsSdk::Tick() {
    std::vector<std::function<void(DependencyStatus)>> pending;
    // Emptying the queue first lets a continuation ask for another check, which is answered on the
    // next Tick.
    pending.swap(m_Pending);
    for (auto& continuation : pending)
        continuation(m_Status);
}

} // namespace hh::sdk
