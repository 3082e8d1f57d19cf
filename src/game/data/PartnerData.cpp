/*
 * Builds a partner's record from its table row and derives its economy from one curve: upgrade
 * cost and speed scale Growth, and the cycle reward scales the speed.
 */
#include "game/data/PartnerData.h"

#include <algorithm>
#include <cmath>

#include "game/common/Constant.h"
#include "game/data/DRPlayer.h"
#include "game/data/DataRowLookup.h"
#include "game/data/SaturatingMath.h"

namespace hh::game {

PartnerData::PartnerData(int32_t entityId, int32_t typeId, int64_t strength, bool isUnlocked)
    : PlayerData(entityId, typeId, strength, 0) {
    const DRPlayer* row = FindDataRow<DRPlayer>(typeId);
    if (!row)
        return;
    m_IsUnlocked = isUnlocked;
    m_UnlockRequired = row->UnlockRequired();
    // Cleared first so that operator[] leaves PartnerLevelUp as the sole key.
    PowerUpDataDic().clear();
    PowerUpDataDic()[Constant::RewardItemType::PartnerLevelUp];
}

float PartnerData::Growth() const {
    const int32_t level = CurrentLevel();
    // Progress 1 at level 0 gives x = 5, progress 0 at level 1 gives 4, so the result halves on
    // entering a level.
    const float x = LevelData::StrengthProgress(Strength(), level) * 5.0f + static_cast<float>(4 * int64_t{level});
    return std::exp2(x);
}

int64_t PartnerData::NextLevelPower() const { return TruncateToInt64(53.0f * Growth()); }

int64_t PartnerData::GetPowerSpeed() const { return TruncateToInt64(185.25f * Growth()); }

int64_t PartnerData::GetCycleReward(float cycleSeconds) const {
    // 90 seconds at speed 185 make 277.5, paid as 278.
    const float reward = std::ceil(cycleSeconds / 60.0f * static_cast<float>(GetPowerSpeed()));
    // A clock that ran backwards (or a NaN) pays nothing rather than taking Power out of the battery.
    return std::max<int64_t>(TruncateToInt64(reward), 0);
}

} // namespace hh::game
