/*
 * Gathers ad revenue by kind until it is large enough to report, then logs it as one analytics
 * event. The caller owns the map of waiting amounts, which is changed in place and stored on every
 * path.
 */
#include "services/ads/AdRevenueReporter.h"

#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/mediation/AdInfo.h"
#include "services/data/QuorvelDataManager.h"

namespace hh::services {

std::string RevenueKind(const sdk::AdInfo& info, const std::string& countryCode) {
    return info.adFormat + info.networkName + countryCode;
}

bool ReportAdRevenue(std::map<std::string, double>& waiting, const sdk::AdInfo& info, const std::string& countryCode,
                     const std::string& platformName, sdk::AnalyticsSdk& analytics) {
    double value = info.revenue;
    const std::string kind = RevenueKind(info, countryCode);
    // With banner payments of 0.00004 each, the first two leave 0.00004 and then 0.00008 waiting.
    // The third brings the total to 0.00012, which passes the 0.0001 threshold, so the entry is
    // erased and 0.00012 is reported. A total equal to the threshold is reported too.
    if (auto it = waiting.find(kind); it != waiting.end()) {
        value += it->second;
        if (value >= kMinReportedRevenue) {
            waiting.erase(it);
        } else {
            it->second = value;
            QuorvelDataManager::SetDrannikRevenue(waiting);
            return false;
        }
    } else if (value < kMinReportedRevenue) {
        waiting[kind] = value;
        QuorvelDataManager::SetDrannikRevenue(waiting);
        return false;
    }
    analytics.LogEvent("ad_impression", {
                                            {"ad_platform", platformName},
                                            {"ad_source", info.networkName},
                                            {"ad_unit_name", info.adUnitIdentifier},
                                            {"ad_format", info.adFormat},
                                            {"value", value},
                                            {"currency", std::string("USD")},
                                        });
    QuorvelDataManager::SetDrannikRevenue(waiting);
    return true;
}

} // namespace hh::services
