#pragma once
#include <cstdint>

#include "game/data/PlayerData.h"

namespace hh::game {

/// A partner's record: a character record whose Strength is the partner's level number, plus whether the player
/// has unlocked it, the player Strength that unlock needs, and how many weights it drags at once. Its upgrade cost
/// and earnings grow as q = 2^(progress × 5 + 4 × level), the player's repetition curve.
class PartnerData final : public PlayerData {
public:
    /// Weights a partner drags at once.
    static constexpr int32_t DefaultMaxCarryCount = 8;

    /// A character record with that strength (0 or less takes the row's BaseStrength) and no Power. With a row
    /// for typeId the unlock state is taken and the requirement read from the row, and the power-up lists hold one
    /// empty list for PartnerLevelUp; without a row the partner stays locked with requirement 0.
    PartnerData(int32_t entityId, int32_t typeId, int64_t strength, bool isUnlocked);

    /// The Power cost of the next upgrade: 53 × q, truncated.
    int64_t NextLevelPower() const override;
    /// Power earned per minute of a task cycle: 185.25 × q, truncated.
    int64_t GetPowerSpeed() const;
    /// Power paid for a cycle that took cycleSeconds: cycleSeconds / 60 × GetPowerSpeed in single precision,
    /// rounded up, never below 0 and saturated at the largest 64-bit value.
    int64_t GetCycleReward(float cycleSeconds) const;

    bool IsUnlocked() const { return m_IsUnlocked; }
    void SetIsUnlocked(bool unlocked) { m_IsUnlocked = unlocked; }
    /// The player's Strength needed to unlock this partner.
    int32_t UnlockRequired() const { return m_UnlockRequired; }
    void SetUnlockRequired(int32_t strength) { m_UnlockRequired = strength; }
    int32_t MaxCarryCount() const { return m_MaxCarryCount; }
    void SetMaxCarryCount(int32_t count) { m_MaxCarryCount = count; }

private:
    /// 2^(progress × 5 + 4 × level) in single precision.
    float Growth() const;

    bool m_IsUnlocked = false;
    int32_t m_UnlockRequired = 0;
    int32_t m_MaxCarryCount = DefaultMaxCarryCount;
};

} // namespace hh::game
