#pragma once
#include <map>
#include <string>

namespace hh::sdk {
class AnalyticsSdk;
struct AdInfo;
} // namespace hh::sdk

namespace hh::services {

/// Revenue of one impression kind below this waits for more of the same kind before it is reported.
constexpr double kMinReportedRevenue = 0.0001;

/// The kind an impression's revenue accumulates under: ad format + network name + country code.
std::string RevenueKind(const sdk::AdInfo& info, const std::string& countryCode);

/// Reports a paid impression as "ad_impression" with whatever smaller amounts of its kind were waiting, or adds
/// it to them while the total stays below the threshold. The waiting amounts are persisted either way.
/// Returns whether an event was logged.
bool ReportAdRevenue(std::map<std::string, double>& waiting, const sdk::AdInfo& info, const std::string& countryCode,
                     const std::string& platformName, sdk::AnalyticsSdk& analytics);

} // namespace hh::services
