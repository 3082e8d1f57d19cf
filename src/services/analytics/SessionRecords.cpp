#include "services/analytics/SessionRecords.h"

#include <nlohmann/json.hpp>

namespace hh::services {
namespace {

// Keeps "not known" apart from "known but empty": an absent string becomes null, while an empty
// one becomes "". Both branches name the JSON type because the conditional operator needs a common
// type.
nlohmann::ordered_json Text(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// A plain helper rather than a to_json overload: the record's own key is used by the caller, and
// only the inner object is built here.
nlohmann::ordered_json AttributionJson(const SessionAttribution& a) {
    nlohmann::ordered_json json;
    json["is_init"] = a.is_init;
    json["advertising_id"] = Text(a.advertising_id);
    json["ad_network"] = Text(a.ad_network);
    json["campaign_id"] = Text(a.campaign_id);
    json["campaign_name"] = Text(a.campaign_name);
    json["site_id"] = Text(a.site_id);
    json["referrer"] = Text(a.referrer);
    json["deferred_deeplink_url"] = Text(a.deferred_deeplink_url);
    // This key comes from the data, so it must differ from the fixed names around it; an equal
    // name would overwrite that entry instead of adding one.
    json[a.clickedLinkKey] = a.clicked_link;
    json["is_first_session"] = a.is_first_session;
    return json;
}

} // namespace

const char* LevelStatusName(LevelStatus status) {
    switch (status) {
    case LevelStatus::START: return "START";
    case LevelStatus::PAUSE: return "PAUSE";
    case LevelStatus::UNPAUSE: return "UNPAUSE";
    case LevelStatus::WIN: return "WIN";
    case LevelStatus::LOSE: return "LOSE";
    }
    // Reached only for a value outside the enumerators, for example one cast from an integer. The
    // switch has no default, which lets compilers warn when a new status is not handled.
    return "START";
}

// Starting from an empty object discards whatever the target held; the other overloads do the
// same.
void to_json(nlohmann::ordered_json& json, const AdData& d) {
    json = nlohmann::ordered_json::object();
    // The library stores floating-point numbers as double, so a float of 0.1 is written as
    // 0.10000000149011612.
    json["revenue"] = d.revenue;
    json["country_code"] = Text(d.country_code);
    json["currency"] = Text(d.currency);
    json["network_name"] = Text(d.network_name);
    json["ad_unit_id"] = Text(d.ad_unit_id);
    json["network_placement"] = Text(d.network_placement);
    json["placement"] = Text(d.placement);
    json["creative_id"] = Text(d.creative_id);
}

void to_json(nlohmann::ordered_json& json, const GameData& d) {
    json = nlohmann::ordered_json::object();
    json["level"] = d.level;
    // data already holds JSON text but is assigned as a string, so it is posted as an escaped
    // string and not as a nested object: the default appears as "{}" in quotes.
    json["data"] = d.data;
    json["status"] = LevelStatusName(d.status);
    json["playtime"] = d.playtime;
}

void to_json(nlohmann::ordered_json& json, const LevelsData& d) {
    json = nlohmann::ordered_json::object();
    json["nb_start"] = d.nb_start;
    json["nb_pause"] = d.nb_pause;
    json["nb_unpause"] = d.nb_unpause;
    json["nb_win"] = d.nb_win;
    json["nb_lose"] = d.nb_lose;
    // Each element goes through the GameData overload; an empty vector gives [] and not null.
    json["levels"] = d.levels;
}

void to_json(nlohmann::ordered_json& json, const CustomEvent& d) {
    json = nlohmann::ordered_json::object();
    json["key"] = d.key;
    json["value"] = d.value;
}

void to_json(nlohmann::ordered_json& json, const SessionData& d) {
    json = nlohmann::ordered_json::object();
    json["key"] = d.key;
    json["is_first"] = d.is_first;
    json["is_consent_flow_shown"] = d.is_consent_flow_shown;
    json["consent_flow_status"] = d.consent_flow_status;
    json["levelsData"] = d.levelsData;
    json["nb_start"] = d.nb_start;
    json["nb_win"] = d.nb_win;
    json["nb_lose"] = d.nb_lose;
    json["playtime"] = d.playtime;
    json["time_load"] = d.time_load;
    json["time_no_ads"] = d.time_no_ads;
    json["time_ads"] = d.time_ads;
    json["fps"] = d.fps;
    json["fps_no_ads"] = d.fps_no_ads;
    json["fps_ads"] = d.fps_ads;
    json["app_tracking_status"] = Text(d.app_tracking_status);
    json["push_notif_status"] = Text(d.push_notif_status);
    // The provider's record sits under a key taken from the data. It must not match another
    // session key: a match with an earlier one replaces that value, and a later one replaces this
    // record.
    json[d.attribution.key] = AttributionJson(d.attribution);
    json["bundleID"] = Text(d.bundleID);
    json["mmp"] = Text(d.mmp);
    json["mediation"] = Text(d.mediation);
    json["installerName"] = Text(d.installerName);
    json["subplatform"] = Text(d.subplatform);
    // A map becomes an object with its keys in sorted order, whereas customEvents becomes an array
    // of key and value objects in the order they were added.
    json["events"] = d.events;
    json["customEvents"] = d.customEvents;
    json["games"] = d.games;
    json["ads_interstitial"] = d.ads_interstitial;
    json["ads_rewarded"] = d.ads_rewarded;
    json["ads_banner"] = d.ads_banner;
    json["ads_inapp"] = d.ads_inapp;
}

void to_json(nlohmann::ordered_json& json, const AppData& d) {
    json = nlohmann::ordered_json::object();
    json["device_key"] = Text(d.device_key);
    json["device_platform"] = d.device_platform;
    json["device_advertising_id"] = Text(d.device_advertising_id);
    json["device_model"] = Text(d.device_model);
    json["device_os_version"] = Text(d.device_os_version);
    json["device_memory_size"] = d.device_memory_size;
    json["device_processor_count"] = d.device_processor_count;
    json["device_processor_frequency"] = d.device_processor_frequency;
    json["device_processor_type"] = Text(d.device_processor_type);
    json["game_key"] = Text(d.game_key);
    json["game_version"] = Text(d.game_version);
    json["game_ab_testing"] = Text(d.game_ab_testing);
    json["sdk_version"] = Text(d.sdk_version);
    // Outside a session the key is still written, with null as its value, so the set of top-level
    // keys stays the same.
    json["session"] = d.session ? nlohmann::ordered_json(*d.session) : nlohmann::ordered_json(nullptr);
}

std::string PostedText(const AppData& data) {
    return nlohmann::ordered_json(data).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace hh::services
