/*
 * Pays for the time since the last saved second by summing one cycle reward of that length from
 * each unlocked partner, then cutting the sum to the battery's free room.
 */
#include "game/data/OfflineEarnings.h"

#include <algorithm>

#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/SaturatingMath.h"

namespace hh::game {

OfflineEarnings OfflineEarnings::Compute(std::optional<int64_t> lastSeen, int64_t now,
                                         const std::vector<std::shared_ptr<PartnerData>>& partners,
                                         const BatteryData& battery) {
    OfflineEarnings earned;
    if (!lastSeen || now <= *lastSeen)
        return earned;
    const int64_t away = SaturatingSub(now, *lastSeen);
    if (away < MinSeconds)
        return earned;
    // An absence of 10000 s counts as 7200 s.
    earned.Seconds = std::min(away, MaxSeconds);
    for (const auto& partner : partners)
        if (partner && partner->IsUnlocked())
            earned.Power = SaturatingAdd(earned.Power, partner->GetCycleReward(static_cast<float>(earned.Seconds)));
    // Partners pay into the battery, so while nobody collects they earn only what it has room for.
    earned.Power = std::min(earned.Power, std::max<int64_t>(SaturatingSub(battery.MaxCapacity(), battery.StoredPower()), 0));
    // With a full battery Power is 0, yet Seconds still holds the time counted.
    return earned;
}

} // namespace hh::game
