// Values in prefs.db as any build (or a hand edit) may have left them: an integer, a float or any bytes as text under
// one of the publisher layer's keys. Every read gives a value of its type: text reads back byte for byte, a stored
// integer reads as the nearest int, a wrong type reads as the default, and JSON that does not fit reads as empty.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/storage/PrefsStore.h"
#include "services/core/ServicesContext.h"
#include "services/data/ADataManager.h"
#include "services/data/QuorvelDataManager.h"

namespace {

using hh::services::ADataManager;
using hh::services::QuorvelDataManager;

hh::PrefsStore& Store() {
    static const std::unique_ptr<hh::PrefsStore> store = [] {
        auto opened = hh::PrefsStore::Open(hh::fuzz::FreshScratchDir() / "prefs.db");
        if (!opened)
            __builtin_trap();
        return std::move(*opened);
    }();
    return *store;
}

constexpr std::string_view kKeys[] = {
    QuorvelDataManager::QUORVEL_PLAYER_LAUNCH_COUNT, QuorvelDataManager::QUORVEL_PLAYER_GAME_COUNT,
    QuorvelDataManager::ADVERTISING_ID, QuorvelDataManager::QUORVEL_PLAYER_SAMPLE,
    QuorvelDataManager::DRANNIK_REVENUE, QuorvelDataManager::LANGUAGE, QuorvelDataManager::INTERSTITIALS_NB,
    QuorvelDataManager::REWARDEDS_NB, QuorvelDataManager::TIMESTAMP, QuorvelDataManager::DEBUG_OPENED,
};

/// Reads every value the layer keeps; none may throw or crash whatever the store holds.
void ReadEverything() {
    (void)QuorvelDataManager::GetPlayerLaunchCount();
    (void)QuorvelDataManager::GetPlayerGameCount();
    (void)QuorvelDataManager::GetAdvertisingId();
    (void)QuorvelDataManager::GetPlayerSample();
    (void)QuorvelDataManager::HasPlayerSample();
    (void)QuorvelDataManager::GetDrannikRevenue();
    (void)QuorvelDataManager::GetLanguage();
    (void)QuorvelDataManager::GetInterstitialsNb();
    (void)QuorvelDataManager::GetRewardedsNb();
    (void)QuorvelDataManager::GetDebugWindowOpened();
    (void)QuorvelDataManager::GetDiffTimestamp();
    (void)QuorvelDataManager::IsMmpEventSent("_level_reached");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    hh::PrefsStore& store = Store();
    store.DeleteAll();
    hh::services::ServicesContext context;
    context.UsePrefs(&store);
    const hh::services::ServicesContext::Scope current(context);
    const std::string_view key = kKeys[data[1] % std::size(kKeys)];
    const std::string stored = ADataManager::StoredKey(key);
    const std::string_view value = hh::fuzz::AsText(data + 2, size - 2);
    switch (data[0] % 3) {
    case 0: {
        int64_t number = 0;
        std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
        if (!store.SetInt(stored, number))
            __builtin_trap();
        const int64_t nearest = std::clamp<int64_t>(number, INT_MIN, INT_MAX);
        if (ADataManager::GetInt(key, 7) != nearest || ADataManager::GetString(key, "default") != "default")
            __builtin_trap();
        break;
    }
    case 1: {
        double number = 0.0;
        std::memcpy(&number, value.data(), std::min(value.size(), sizeof number));
        if (!store.SetFloat(stored, number) || ADataManager::GetInt(key, 7) != 7)
            __builtin_trap();
        break;
    }
    default:
        if (!store.SetString(stored, value) || ADataManager::GetString(key, "") != value ||
            ADataManager::GetInt(key, 7) != 7)
            __builtin_trap();
        break;
    }
    ReadEverything();
    return 0;
}
