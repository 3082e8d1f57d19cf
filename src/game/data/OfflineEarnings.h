#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace hh::game {

class BatteryData;
class PartnerData;

/// What the unlocked partners earned while the game was closed: each as for one task cycle as long as the time
/// away, all together no more than the battery has room for, and the time away counted from MinSeconds up to
/// MaxSeconds.
struct OfflineEarnings {
    /// Time away paid at least: a restart or a short break is no absence, and a welcome back for it is noise.
    static constexpr int64_t MinSeconds = 60;
    /// Time away paid at most: two hours.
    static constexpr int64_t MaxSeconds = 2 * 60 * 60;
    /// The time the game runs until is saved this often, in wall-clock seconds (and when a level ends).
    static constexpr int64_t SaveIntervalSeconds = 15;

    int64_t Seconds = 0; ///< time away that was paid for
    int64_t Power = 0;

    /// From the wall-clock second the game last ran until (none: a save that never kept it) to now. A clock set
    /// before that time counts no time away, and less than MinSeconds away pays nothing.
    static OfflineEarnings Compute(std::optional<int64_t> lastSeen, int64_t now,
                                   const std::vector<std::shared_ptr<PartnerData>>& partners,
                                   const BatteryData& battery);
};

} // namespace hh::game
