#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hh::services {

// Posted by name through LevelStatusName, not by number, so a new status also needs a case there.
enum class LevelStatus { START = 0, PAUSE = 1, UNPAUSE = 2, WIN = 3, LOSE = 4 };

// Returns a string literal, so the pointer stays valid for the whole run and must not be freed.
const char* LevelStatusName(LevelStatus status);

/// One paid ad impression as the session record keeps it.
struct AdData {
    float revenue = 0.0f;
    std::optional<std::string> country_code;
    std::optional<std::string> currency;
    std::optional<std::string> network_name;
    std::optional<std::string> ad_unit_id;
    std::optional<std::string> network_placement;
    std::optional<std::string> placement;
    std::optional<std::string> creative_id;
};

// One level entry, used both in LevelsData::levels and in SessionData::games.
struct GameData {
    int level = 0;
    std::string data = "{}"; ///< JSON text
    LevelStatus status = LevelStatus::START;
    int playtime = 0; ///< ms
};

// Holds counters beside the list of entries. Nothing here ties them together: adding to levels
// does not raise a counter, so the code that fills the record must do both.
struct LevelsData {
    int nb_start = 0;
    int nb_pause = 0;
    int nb_unpause = 0;
    int nb_win = 0;
    int nb_lose = 0;
    std::vector<GameData> levels;
};

// Kept in a vector, so the same key may occur several times, unlike in SessionData::events, where
// a key has one number.
struct CustomEvent {
    std::string key;
    int value = 0;
};

/// The attribution provider's record as the session carries it, under the provider's own key.
struct SessionAttribution {
    std::string key = "waymark";             ///< JSON key of the record
    // The name under which clicked_link is posted; it varies with the provider, like the key
    // above.
    std::string clickedLinkKey = "clicked_waymark_link";
    bool is_init = false;
    // Unlike the plain strings of AttributionData, these can be absent, and then they are posted
    // as null.
    std::optional<std::string> advertising_id, ad_network, campaign_id, campaign_name, site_id, referrer,
        deferred_deeplink_url;
    bool clicked_link = false;
    bool is_first_session = false;
};

struct SessionData {
    std::string key;
    bool is_first = false;
    bool is_consent_flow_shown = false;
    int consent_flow_status = 0;
    LevelsData levelsData;
    // Separate from the counters of the same names inside levelsData; both sets are posted, one
    // nested and one at session level.
    int nb_start = 0;
    int nb_win = 0;
    int nb_lose = 0;
    int playtime = 0;
    int time_load = 0;
    int time_no_ads = 0;
    int time_ads = 0;
    int fps = 0;
    int fps_no_ads = 0;
    int fps_ads = 0;
    std::optional<std::string> app_tracking_status;
    std::optional<std::string> push_notif_status;
    SessionAttribution attribution;
    std::optional<std::string> bundleID;
    std::optional<std::string> mmp;
    std::optional<std::string> mediation;
    std::optional<std::string> installerName;
    std::optional<std::string> subplatform;
    // One number per event name; reading a missing name with operator[] would add it with 0, and
    // it would then be posted.
    std::map<std::string, int> events;
    std::vector<CustomEvent> customEvents;
    std::vector<GameData> games;
    // Four lists of the same type, told apart only by the field that holds them: an AdData does
    // not carry its ad format.
    std::vector<AdData> ads_interstitial;
    std::vector<AdData> ads_rewarded;
    std::vector<AdData> ads_banner;
    std::vector<AdData> ads_inapp;
};

/// The posted object: device facts, the game and, during a session, the session.
struct AppData {
    std::optional<std::string> device_key;
    int device_platform = 2;
    std::optional<std::string> device_advertising_id;
    std::optional<std::string> device_model;
    std::optional<std::string> device_os_version;
    int device_memory_size = 0;
    int device_processor_count = 0;
    int device_processor_frequency = 0;
    std::optional<std::string> device_processor_type;
    std::optional<std::string> game_key;
    std::optional<std::string> game_version;
    std::optional<std::string> game_ab_testing;
    std::optional<std::string> sdk_version;
    // Empty when no session is running; the posted object then has a null session.
    std::optional<SessionData> session;
};

/// Field names as posted, in this order; absent strings are null.
void to_json(nlohmann::ordered_json& json, const AdData& data);
// These overloads must stay in the namespace of their types, or the library's lookup by argument
// type will not find them.
void to_json(nlohmann::ordered_json& json, const GameData& data);
void to_json(nlohmann::ordered_json& json, const LevelsData& data);
void to_json(nlohmann::ordered_json& json, const CustomEvent& data);
void to_json(nlohmann::ordered_json& json, const SessionData& data);
void to_json(nlohmann::ordered_json& json, const AppData& data);

/// The record as posted: compact JSON, with bytes that are not UTF-8 (a device name, an SDK's network name) replaced
/// by U+FFFD, so no string of theirs can stop the post.
std::string PostedText(const AppData& data);

} // namespace hh::services
