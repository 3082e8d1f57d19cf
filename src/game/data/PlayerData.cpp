/*
 * Fills a character record from its table row and derives costs, capacity and title from Strength
 * and the shared level record. These are recomputed on each call, so a new strength or level shows
 * at once. Power-ups are keyed by reward type: AddRewardItem stores them, and MaxWeight and
 * BaseMoveSpeed find them through ActivePowerUp.
 */
#include "game/data/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "game/data/DRPlayer.h"
#include "game/data/DataRowLookup.h"
#include "game/data/SaturatingMath.h"
#include "game/common/Constant.h"

namespace hh::game {

PlayerData::PlayerData(int32_t entityId, int32_t typeId, int64_t strength, int64_t power)
    : EntityData(entityId, typeId) {
    // Indexing creates the empty lists, and doing it before the row lookup gives a record without
    // a row its four keys too.
    for (int64_t type : {Constant::RewardItemType::MoveSpeed, Constant::RewardItemType::LoadWeights,
                         Constant::RewardItemType::GetPower, Constant::RewardItemType::GetStrength})
        m_PowerUpDataDic[type];
    const DRPlayer* row = FindDataRow<DRPlayer>(typeId);
    if (!row)
        return;
    m_Strength = strength > 0 ? strength : row->BaseStrength();
    m_Name = row->Name();
    m_Power = power;
    m_BaseMoveSpeed = row->BaseMoveSpeed();
    m_StrengthRatio = row->StrengthRatio();
    m_MaxStrengthRatio = row->MaxStrengthRatio();
    m_PushRatio = row->PushRatio();
    m_GrowthRatio = row->GrowthRatio();
}

int64_t PlayerData::NextLevelPower() const {
    const int32_t level = CurrentLevel();
    // Single precision in this order; below the level's base the exponent falls under 4 × level (no clamp).
    float x = LevelData::StrengthProgress(Strength(), level);
    // Strength 175 on level 1 is halfway (base 100, span 150): x = 2.5 + 4 = 6.5, and 2^6.5 × 13
    // truncates to 1176.
    x = x * 5.0f + static_cast<float>(4 * static_cast<int64_t>(level));
    return TruncateToInt64(std::exp2(x) * 13.0f);
}

// NextLevelPower is virtual, so a partner is measured against its own upgrade cost.
bool PlayerData::CanWorkout() const { return m_Power >= NextLevelPower(); }

// Strength 79 is still "Noob", 80 is "Underweight", and from 1040 on the index stays at 13.
std::string_view PlayerData::Title() const {
    // A negative strength (never saved by the game) reads as the first title.
    const int64_t index = std::clamp<int64_t>(Strength() / StrengthPerTitle, 0, Titles.size() - 1);
    return Titles[static_cast<size_t>(index)];
}

void PlayerData::AddRewardItem(std::shared_ptr<RewardItemData> rewardItem) {
    if (!rewardItem)
        return;
    const Clock* clock = GameEntry::GetClock();
    HH_ASSERT(clock, "power-ups need the engine clock installed in GameEntry");
    rewardItem->SetExpireTime(static_cast<float>(clock->Time()) + rewardItem->Time());
    const int64_t type = rewardItem->RewardTypeId();
    m_PowerUpDic.insert_or_assign(type, std::move(rewardItem));
}

void PlayerData::RemoveRewardItem(const RewardItemData& rewardItem) { m_PowerUpDic.erase(rewardItem.RewardTypeId()); }

bool PlayerData::NextLevelAvailable() const {
    return m_LevelData && Strength() >= LevelData::GetNextLevelRequired(m_LevelData->Level());
}

// Strength below the level's base carries as much as the base itself: on level 1 any strength up
// to 100 gives 2^4 × 4.5 = 72.
int64_t PlayerData::MaxWeightAt(int64_t strength, int32_t level) {
    float r = LevelData::StrengthProgress(strength, level);
    if (r < 0.0f)
        r = 0.0f;
    return TruncateToInt64(std::exp2(r * 5.0f + static_cast<float>(4 * static_cast<int64_t>(level))) * 4.5f);
}

int64_t PlayerData::StrengthToCarry(int64_t mass, int32_t level) {
    if (mass <= 0)
        return 0;
    // MaxWeightAt grows with strength, so the least strength that carries the mass is found by halving.
    int64_t low = 0, high = std::numeric_limits<int32_t>::max();
    // The loop assumes high carries the mass; without this check it could return a strength that
    // does not.
    if (MaxWeightAt(high, level) < mass)
        return std::numeric_limits<int64_t>::max();
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (MaxWeightAt(middle, level) >= mass)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int64_t PlayerData::MaxWeight() const {
    int64_t mass = MaxWeightAt(Strength(), CurrentLevel());
    // The factor applies to the already truncated mass: 72 with a value of 1.5 gives 108.
    if (const RewardItemData* loadWeights = ActivePowerUp(Constant::RewardItemType::LoadWeights))
        mass = TruncateToInt64(loadWeights->RewardValue() * static_cast<float>(mass));
    return mass;
}

float PlayerData::BaseMoveSpeed() const {
    if (const RewardItemData* moveSpeed = ActivePowerUp(Constant::RewardItemType::MoveSpeed))
        return std::trunc(m_BaseMoveSpeed * moveSpeed->RewardValue());
    return m_BaseMoveSpeed;
}

void PlayerData::SetBodyShapeValue(int32_t value) { m_BodyShapeValue = std::clamp(value, 0, 120); }

// Expire times are not compared here, so a power-up counts until its entry leaves the map.
const RewardItemData* PlayerData::ActivePowerUp(int64_t rewardType) const {
    auto found = m_PowerUpDic.find(rewardType);
    return found == m_PowerUpDic.end() ? nullptr : found->second.get();
}

} // namespace hh::game
