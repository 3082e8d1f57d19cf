/*
 * Keeps the player's counters, settings and sent-event flags as thin calls on ADataManager, with
 * no copy held in memory. The first Awake records a time that GetDiffTimestamp later subtracts
 * from the current one. Incrementing an ad counter writes the new total and then hands it to
 * CheckMmpEvent, as a won level does with its number. That method compares the value with a list
 * of milestones, and a stored flag per event name keeps a repeat from being sent again.
 */
#include "services/data/QuorvelDataManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include <fmt/format.h>

#include "sdk/analytics/AnalyticsSdk.h"
#include "services/analytics/MmpManager.h"
#include "services/core/QuorvelManager.h"
#include "services/data/ADataManager.h"

namespace hh::services {
namespace {

// The name "10_interstitials_watched" gives "MMP_EVENT_10_interstitials_watched", which keeps the
// event flags apart from the counters' keys.
std::string MmpKey(std::string_view name) { return fmt::format("{}{}", QuorvelDataManager::MMP_EVENT_, name); }

} // namespace

void QuorvelDataManager::Awake() {
    Root()->dataManager = this;
    // Written only when absent: a later launch must keep the first time, or GetDiffTimestamp would
    // start again from zero.
    if (!ADataManager::HasKey(TIMESTAMP))
        ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

int QuorvelDataManager::GetPlayerLaunchCount() { return ADataManager::GetInt(QUORVEL_PLAYER_LAUNCH_COUNT, 0); }
void QuorvelDataManager::SetPlayerLaunchCount(int count) { ADataManager::SetInt(QUORVEL_PLAYER_LAUNCH_COUNT, count); }
void QuorvelDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(GetPlayerLaunchCount() + 1); }

int QuorvelDataManager::GetPlayerGameCount() { return ADataManager::GetInt(QUORVEL_PLAYER_GAME_COUNT, 0); }
void QuorvelDataManager::SetPlayerGameCount(int count) { ADataManager::SetInt(QUORVEL_PLAYER_GAME_COUNT, count); }
void QuorvelDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(GetPlayerGameCount() + 1); }

std::string QuorvelDataManager::GetAdvertisingId() { return ADataManager::GetString(ADVERTISING_ID, ""); }
void QuorvelDataManager::SetAdvertisingId(std::string_view id) { ADataManager::SetString(ADVERTISING_ID, id); }

std::string QuorvelDataManager::GetPlayerSample() { return ADataManager::GetString(QUORVEL_PLAYER_SAMPLE, ""); }
void QuorvelDataManager::SetPlayerSample(std::string_view sample) {
    ADataManager::SetString(QUORVEL_PLAYER_SAMPLE, sample);
}
bool QuorvelDataManager::HasPlayerSample() { return ADataManager::HasKey(QUORVEL_PLAYER_SAMPLE); }
void QuorvelDataManager::DeletePlayerSample() { ADataManager::DeleteKey(QUORVEL_PLAYER_SAMPLE); }

std::map<std::string, double> QuorvelDataManager::GetDrannikRevenue() {
    // The "{}" default turns a missing or unparsable record into an empty map, so callers need no
    // separate check.
    return ADataManager::GetObject<std::map<std::string, double>>(DRANNIK_REVENUE, "{}");
}
void QuorvelDataManager::SetDrannikRevenue(const std::map<std::string, double>& revenue) {
    ADataManager::SetObject(DRANNIK_REVENUE, revenue);
}

std::string QuorvelDataManager::GetLanguage(std::string_view fallback) {
    return ADataManager::GetString(LANGUAGE, fallback);
}
void QuorvelDataManager::SetLanguage(std::string_view language) { ADataManager::SetString(LANGUAGE, language); }
bool QuorvelDataManager::HasLanguage() { return ADataManager::HasKey(LANGUAGE); }

int QuorvelDataManager::GetInterstitialsNb() { return ADataManager::GetInt(INTERSTITIALS_NB, 0); }
void QuorvelDataManager::IncrementInterstitialsNb() {
    const int count = GetInterstitialsNb() + 1;
    ADataManager::SetInt(INTERSTITIALS_NB, count);
    // The check needs the exact new total: the tenth ad gives 10 and the name
    // "10_interstitials_watched", while 11 matches no milestone.
    CheckMmpEvent(count, kInterstitialMilestones, "_interstitials_watched");
}

int QuorvelDataManager::GetRewardedsNb() { return ADataManager::GetInt(REWARDEDS_NB, 0); }
void QuorvelDataManager::IncrementRewardedsNb() {
    const int count = GetRewardedsNb() + 1;
    ADataManager::SetInt(REWARDEDS_NB, count);
    CheckMmpEvent(count, kRewardedMilestones, "_rewardeds_watched");
}

void QuorvelDataManager::IncrementLevelPlayed(int level, bool win) {
    // The level number itself is compared, not a count of wins: winning level 7 can send
    // "7_level_reached", while winning level 8 sends no milestone.
    if (win)
        CheckMmpEvent(level, kLevelMilestones, "_level_reached");
    if (QuorvelManager* root = Root())
        root->Analytics().LogEvent("quorvel_level_finished");
}

bool QuorvelDataManager::IsMmpEventSent(std::string_view name) { return ADataManager::GetBool(MmpKey(name), false); }
void QuorvelDataManager::SetMmpEventSent(std::string_view name, bool sent) { ADataManager::SetBool(MmpKey(name), sent); }

bool QuorvelDataManager::GetDebugWindowOpened() { return ADataManager::GetBool(DEBUG_OPENED, false); }
void QuorvelDataManager::SetDebugWindowOpened(bool opened) { ADataManager::SetBool(DEBUG_OPENED, opened); }

int QuorvelDataManager::GetTimestamp() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<int>(ms / 1000);
}

int QuorvelDataManager::GetDiffTimestamp() {
    // Worked out in 64 bits: a stored time far in the past (a hand edit, another build) must not overflow an int.
    const int64_t since = int64_t{GetTimestamp()} - ADataManager::GetInt(TIMESTAMP, 0);
    // A clock set back behind the stored time gives a negative result: stored 1000 and now 400
    // give -600.
    return static_cast<int>(std::clamp<int64_t>(since, INT_MIN, INT_MAX));
}

void QuorvelDataManager::CheckMmpEvent(int value, std::span<const int> milestones, std::string_view suffix) {
    for (const int milestone : milestones) {
        const std::string name = fmt::format("{}{}", value, suffix);
        // The value is tested first, so the store is read only for a matching milestone. With
        // value 15 and the list 10, 15, 20, the first pass skips and the second goes on unless the
        // flag is already set.
        if (value != milestone || IsMmpEventSent(name))
            continue;
        QuorvelManager* root = Root();
        if (root && root->mmpManager)
            root->mmpManager->SendEvent(name);
        SetMmpEventSent(name, true);
        if (root)
            root->Analytics().LogEvent("quorvel_" + name);
        // The milestone lists of this class hold no repeats, so no later entry could match the
        // same value.
        return;
    }
}

} // namespace hh::services
