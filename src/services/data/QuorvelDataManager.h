#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "services/core/BaseManager.h"

namespace hh::services {

/// The layer's persistent counters and flags, each under its logical key (stored with the trailing "1"), and the
/// attribution milestones sent when a counter reaches a fixed value. Every call reads or writes the store at once.
class QuorvelDataManager : public BaseManager {
public:
    static constexpr std::string_view QUORVEL_PLAYER_LAUNCH_COUNT = "QUORVEL_PLAYER_LAUNCH_COUNT";
    static constexpr std::string_view QUORVEL_PLAYER_GAME_COUNT = "QUORVEL_PLAYER_GAME_COUNT";
    static constexpr std::string_view ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr std::string_view QUORVEL_PLAYER_SAMPLE = "QUORVEL_PLAYER_SAMPLE";
    static constexpr std::string_view DRANNIK_REVENUE = "DRANNIK_REVENUE";
    static constexpr std::string_view LANGUAGE = "LANGUAGE";
    static constexpr std::string_view INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr std::string_view REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr std::string_view TIMESTAMP = "TIMESTAMP";
    static constexpr std::string_view DEBUG_OPENED = "DEBUG_OPENED";
    /// Followed by the milestone event's name, one key per event.
    static constexpr std::string_view MMP_EVENT_ = "MMP_EVENT_";

    static constexpr int kInterstitialMilestones[] = {10, 15, 20};
    static constexpr int kRewardedMilestones[] = {2, 5, 7};
    static constexpr int kLevelMilestones[] = {3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};

    static int GetPlayerLaunchCount();
    static void SetPlayerLaunchCount(int count);
    static void IncrementPlayerLaunchCount();
    static int GetPlayerGameCount();
    static void SetPlayerGameCount(int count);
    static void IncrementPlayerGameCount();

    static std::string GetAdvertisingId();
    static void SetAdvertisingId(std::string_view id);

    static std::string GetPlayerSample();
    static void SetPlayerSample(std::string_view sample);
    static bool HasPlayerSample();
    static void DeletePlayerSample();

    /// Revenue still below the reporting threshold, by impression kind.
    static std::map<std::string, double> GetDrannikRevenue();
    static void SetDrannikRevenue(const std::map<std::string, double>& revenue);

    static std::string GetLanguage(std::string_view fallback = "EN");
    static void SetLanguage(std::string_view language);
    static bool HasLanguage();

    static int GetInterstitialsNb();
    static void IncrementInterstitialsNb();
    static int GetRewardedsNb();
    static void IncrementRewardedsNb();

    /// A finished level: the level milestone when won, and "quorvel_level_finished" either way.
    static void IncrementLevelPlayed(int level, bool win);

    static bool IsMmpEventSent(std::string_view name);
    static void SetMmpEventSent(std::string_view name, bool sent);

    static bool GetDebugWindowOpened();
    static void SetDebugWindowOpened(bool opened);

    /// Unix time in whole seconds.
    static int GetTimestamp();
    /// Seconds since the first launch (the stored time reads 0 when it is not recorded).
    static int GetDiffTimestamp();

    /// Sends value + suffix once per installation when value is one of the milestones.
    static void CheckMmpEvent(int value, std::span<const int> milestones, std::string_view suffix);

protected:
    void Awake() override;
};

} // namespace hh::services
