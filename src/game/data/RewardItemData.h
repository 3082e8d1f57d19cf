#pragma once
#include <cstdint>
#include <string>

#include "game/common/EntityData.h"

namespace hh::game {

/// A timed power-up: which boost (a Constant::RewardItemType), how strong and how long. Once taken it sits in a
/// character's power-ups and carries the game time at which it ends.
class RewardItemData final : public EntityData {
public:
    /// Kind, value and time come from the reward item table's row of typeId; without a row they stay 0.
    RewardItemData(int32_t entityId, int32_t typeId);

    int64_t RewardTypeId() const { return m_RewardTypeId; }
    void SetRewardTypeId(int64_t rewardTypeId) { m_RewardTypeId = rewardTypeId; }
    /// The boost's multiplier.
    float RewardValue() const { return m_RewardValue; }
    void SetRewardValue(float rewardValue) { m_RewardValue = rewardValue; }
    /// Seconds the boost lasts once taken.
    float Time() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    /// Game time in seconds at which a taken boost ends.
    float ExpireTime() const { return m_ExpireTime; }
    void SetExpireTime(float expireTime) { m_ExpireTime = expireTime; }

    /// "MOVE SPEED x 1.5", "MAX LOAD x 2", "POWER GET x 2"; other kinds have no label (" x 2").
    std::string PowerUpText() const;

private:
    int64_t m_RewardTypeId = 0;
    float m_RewardValue = 0.0f;
    float m_Time = 0.0f;
    float m_ExpireTime = 0.0f;
};

} // namespace hh::game
