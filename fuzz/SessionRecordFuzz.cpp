// The session record the publisher layer posts, filled from any bytes: every string an SDK, the device or the game
// hands it (device model, network names, event keys, a level's data text) and any numbers. The posted text always
// parses back, re-posts to itself, and carries the record's values whenever its strings are UTF-8 and its revenues
// finite.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "services/analytics/SessionRecords.h"

namespace {

using namespace hh::services;

/// Hands out the input as fields: a length byte then that many bytes for a string, raw bytes for a number; zeros
/// and empty strings once it runs out.
class FieldReader {
public:
    FieldReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    std::string Text() {
        const size_t length = std::min<size_t>(Byte(), m_Size - m_At);
        std::string text(reinterpret_cast<const char*>(m_Data + m_At), length);
        m_At += length;
        return text;
    }
    std::optional<std::string> MaybeText() { return Byte() % 4 == 0 ? std::nullopt : std::optional(Text()); }
    template <class T>
    T Number() {
        T value{};
        const size_t n = std::min(sizeof value, m_Size - m_At);
        std::memcpy(&value, m_Data + m_At, n);
        m_At += n;
        return value;
    }
    uint8_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

AdData Ad(FieldReader& in) {
    AdData ad;
    ad.revenue = in.Number<float>();
    ad.country_code = in.MaybeText();
    ad.currency = in.MaybeText();
    ad.network_name = in.MaybeText();
    ad.ad_unit_id = in.MaybeText();
    ad.network_placement = in.MaybeText();
    ad.placement = in.MaybeText();
    ad.creative_id = in.MaybeText();
    return ad;
}

GameData Game(FieldReader& in) {
    GameData game;
    game.level = in.Number<int>();
    game.data = in.Text();
    game.status = static_cast<LevelStatus>(in.Byte() % 5);
    game.playtime = in.Number<int>();
    return game;
}

SessionData Session(FieldReader& in) {
    SessionData s;
    s.key = in.Text();
    s.is_first = in.Byte() & 1;
    s.consent_flow_status = in.Number<int>();
    for (int n = in.Byte() % 4; n > 0; --n)
        s.levelsData.levels.push_back(Game(in));
    s.playtime = in.Number<int>();
    s.fps = in.Number<int>();
    s.app_tracking_status = in.MaybeText();
    s.attribution.is_init = in.Byte() & 1;
    s.attribution.campaign_name = in.MaybeText();
    s.attribution.referrer = in.MaybeText();
    s.mediation = in.MaybeText();
    s.installerName = in.MaybeText();
    for (int n = in.Byte() % 4; n > 0; --n)
        s.events[in.Text()] = in.Number<int>();
    for (int n = in.Byte() % 4; n > 0; --n)
        s.customEvents.push_back({in.Text(), in.Number<int>()});
    for (int n = in.Byte() % 4; n > 0; --n)
        s.games.push_back(Game(in));
    for (int n = in.Byte() % 4; n > 0; --n)
        s.ads_interstitial.push_back(Ad(in));
    for (int n = in.Byte() % 4; n > 0; --n)
        s.ads_rewarded.push_back(Ad(in));
    return s;
}

AppData App(FieldReader& in) {
    AppData app;
    app.device_key = in.MaybeText();
    app.device_advertising_id = in.MaybeText();
    app.device_model = in.MaybeText();
    app.device_os_version = in.MaybeText();
    app.device_memory_size = in.Number<int>();
    app.device_processor_type = in.MaybeText();
    app.game_version = in.MaybeText();
    app.game_ab_testing = in.MaybeText();
    if (in.Byte() & 1)
        app.session = Session(in);
    return app;
}

/// Whether every revenue is a number JSON can carry; NaN and infinities are posted as null.
bool FiniteRevenues(const AppData& app) {
    if (!app.session)
        return true;
    for (const auto* ads : {&app.session->ads_interstitial, &app.session->ads_rewarded})
        for (const AdData& ad : *ads)
            if (!std::isfinite(ad.revenue))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FieldReader in(data, size);
    const AppData app = App(in);
    const std::string posted = PostedText(app);
    const auto parsed = nlohmann::ordered_json::parse(posted, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        __builtin_trap();
    if (parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict) != posted)
        __builtin_trap();
    std::string strict;
    try {
        strict = nlohmann::ordered_json(app).dump();
    } catch (const nlohmann::json::type_error&) {
        return 0; // not UTF-8: replaced in the posted text, so not the record's own bytes
    }
    if (FiniteRevenues(app) && parsed != nlohmann::ordered_json(app))
        __builtin_trap();
    if (strict != posted)
        __builtin_trap();
    return 0;
}
