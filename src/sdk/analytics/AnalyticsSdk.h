#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sdk/analytics/JsonLinesFile.h"

namespace hh::sdk {

/// What the analytics SDK's dependency check found.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };

std::string_view DependencyStatusName(DependencyStatus status);

/// One typed parameter of an event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

/// A local stand-in for the analytics SDK: every event it would send becomes one JSON line in analytics.jsonl.
class AnalyticsSdk {
public:
    /// `status` is what the dependency check will report (scripted for tests).
    explicit AnalyticsSdk(std::filesystem::path file, DependencyStatus status = DependencyStatus::Available);

    /// Asynchronous: the continuation runs on a later Tick, on the main thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus status)> continuation);
    void SetAnalyticsCollectionEnabled(bool enabled) { m_CollectionEnabled = enabled; }
    bool CollectionEnabled() const { return m_CollectionEnabled; }
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
    void Tick();

    const std::filesystem::path& File() const { return m_File.Path(); }

private:
    JsonLinesFile m_File;
    DependencyStatus m_Status;
    bool m_CollectionEnabled = false;
    std::vector<std::function<void(DependencyStatus)>> m_Pending;
};

} // namespace hh::sdk
