#pragma once
#include <cstdint>

namespace hh::game {

/// The player's saved progress as the level start reads it. Strength is kept 64-bit end to end: the save stores it
/// 64-bit once the game has written it, and nothing relies on a narrower width.
struct UserGameData {
    int32_t Level = 0; ///< 0-based
    int64_t Strength = 0;
    int64_t Power = 0;
    int32_t GuideStep = 0;
};

/// One partner's saved state; a partner never saved reads (0, false).
struct UserPartnerGameData {
    int64_t Strength = 0;
    bool IsUnlocked = false;
};

/// The battery's saved state; never saved reads (0, 0).
struct UserBatteryGameData {
    int32_t Level = 0;
    int64_t StoredPower = 0;
};

} // namespace hh::game
