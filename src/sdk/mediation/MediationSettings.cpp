/*
 * Turns a JSON object into checked settings through a table that maps each setting name to a
 * reader and a text saying what it accepts. A reader tests the type and range, writes one field
 * and returns whether it did. FromJson starts from the default values, so absent keys keep them,
 * and stops at the first unknown key or refused value. The caller gets either complete settings or
 * an error, not a half-read mix.
 */
#include "sdk/mediation/MediationSettings.h"

#include <functional>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hh::sdk {
namespace {

using Reader = std::function<bool(MediationSettings&, const nlohmann::json&)>;

// Makes a reader for one numeric field. Both bounds are inclusive and tested as double before the
// conversion to T: fillRate takes 0 and 1 but refuses 1.01, and a quoted "1" fails as a string.
template <class T>
Reader Number(T MediationSettings::*member, double min, double max) {
    return [=](MediationSettings& settings, const nlohmann::json& value) {
        if (!value.is_number() || value.get<double>() < min || value.get<double>() > max)
            return false;
        settings.*member = value.get<T>();
        return true;
    };
}

Reader Text(std::string MediationSettings::*member) {
    return [=](MediationSettings& settings, const nlohmann::json& value) {
        if (!value.is_string())
            return false;
        settings.*member = value.get<std::string>();
        return true;
    };
}

bool ReadGeography(MediationSettings& settings, const nlohmann::json& value) {
    if (!value.is_string())
        return false;
    // The match is exact and case-sensitive, so "gdpr" is refused.
    const std::string text = value.get<std::string>();
    if (text == "Gdpr")
        settings.geography = ConsentFlowUserGeography::Gdpr;
    else if (text == "Other")
        settings.geography = ConsentFlowUserGeography::Other;
    else if (text == "Unknown")
        settings.geography = ConsentFlowUserGeography::Unknown;
    else
        return false;
    return true;
}

} // namespace

Result<MediationSettings> MediationSettings::FromJson(const nlohmann::json& json, const std::string& where) {
    constexpr double kLong = 3600.0;
    // Each text completes "expected ..." and must be kept in step with its reader's bounds by
    // hand. bannerRefresh starts at 1 because a refresh time of 0 would renew the banner on every
    // tick.
    static const std::map<std::string, std::pair<Reader, const char*>, std::less<>> readers = {
        {"initLatency", {Number(&MediationSettings::initLatency, 0.0, kLong), "seconds, 0 to 3600"}},
        {"loadLatency", {Number(&MediationSettings::loadLatency, 0.0, kLong), "seconds, 0 to 3600"}},
        {"fillRate", {Number(&MediationSettings::fillRate, 0.0, 1.0), "a number from 0 to 1"}},
        {"interstitialDuration", {Number(&MediationSettings::interstitialDuration, 0.0, kLong), "seconds, 0 to 3600"}},
        {"rewardedDuration", {Number(&MediationSettings::rewardedDuration, 0.0, kLong), "seconds, 0 to 3600"}},
        {"bannerRefresh", {Number(&MediationSettings::bannerRefresh, 1.0, kLong), "seconds, 1 to 3600"}},
        {"bannerRevenue", {Number(&MediationSettings::bannerRevenue, 0.0, 1.0), "USD, 0 to 1"}},
        {"interstitialRevenue", {Number(&MediationSettings::interstitialRevenue, 0.0, 1.0), "USD, 0 to 1"}},
        {"rewardedRevenue", {Number(&MediationSettings::rewardedRevenue, 0.0, 1.0), "USD, 0 to 1"}},
        {"countryCode", {Text(&MediationSettings::countryCode), "a string"}},
        {"networkName", {Text(&MediationSettings::networkName), "a string"}},
        {"rewardedCaption", {Text(&MediationSettings::rewardedCaption), "a string"}},
        {"geography", {ReadGeography, "Gdpr, Other or Unknown"}},
    };
    if (!json.is_object())
        return Error{fmt::format("{}: expected an object", where)};
    MediationSettings settings;
    for (const auto& [key, value] : json.items()) {
        auto it = readers.find(key);
        // An unknown name is an error, so a misspelt setting does not silently leave the default
        // in force.
        if (it == readers.end())
            return Error{fmt::format("{}: unknown setting '{}'", where, key)};
        // With `where` as "ads" and a fillRate of 2, the message reads "ads: fillRate: expected a
        // number from 0 to 1".
        if (!it->second.first(settings, value))
            return Error{fmt::format("{}: {}: expected {}", where, key, it->second.second)};
    }
    return settings;
}

} // namespace hh::sdk
