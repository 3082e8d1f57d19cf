#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "game/common/Constant.h"

namespace hh::game {

/// The player's saved progress as the level start reads it. Strength is kept 64-bit end to end: the save stores it
/// 64-bit once the game has written it, and nothing relies on a narrower width.
struct UserGameData {
    int32_t Level = 0; ///< 0-based
    int64_t Strength = 0;
    int64_t Power = 0;
    int32_t GuideStep = 0;
    bool operator==(const UserGameData&) const = default;
};

/// One partner's saved state; a partner never saved reads (0, false).
struct UserPartnerGameData {
    int64_t Strength = 0;
    bool IsUnlocked = false;
    bool operator==(const UserPartnerGameData&) const = default;
};

/// The battery's saved state; never saved reads (0, 0).
struct UserBatteryGameData {
    int32_t Level = 0;
    int64_t StoredPower = 0;
    bool operator==(const UserBatteryGameData&) const = default;
};

/// Everything the save holds of the player's progress.
struct GameProgress {
    UserGameData Player;
    std::array<UserPartnerGameData, Constant::UserGameData::PartnerCount> Partners{};
    UserBatteryGameData Battery;
    /// The wall-clock second (since 1970) the game last ran until, under "Player"; none in a save from before it
    /// was kept.
    std::optional<int64_t> LastSeen;
    bool operator==(const GameProgress&) const = default;
};

} // namespace hh::game
