#pragma once
#include <string>

#include "game/data/ColumnRow.h"

namespace hh::game {

/// A character kind, the player's or a partner's (table "Player"). This table has no note column:
/// [marker, Id, Name, BaseMoveSpeed, BaseStrength, StrengthRatio, MaxStrengthRatio, PushRatio, GrowthRatio,
/// UnlockRequired].
class DRPlayer final : public ColumnRow<DRPlayer> {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    /// Walking speed in world units per second.
    float BaseMoveSpeed() const { return m_BaseMoveSpeed; }
    /// Strength of a character with none saved.
    int32_t BaseStrength() const { return m_BaseStrength; }
    float StrengthRatio() const { return m_StrengthRatio; }
    float MaxStrengthRatio() const { return m_MaxStrengthRatio; }
    float PushRatio() const { return m_PushRatio; }
    /// How much the body grows per half point of strength.
    float GrowthRatio() const { return m_GrowthRatio; }
    /// Player strength needed to unlock a partner.
    int32_t UnlockRequired() const { return m_UnlockRequired; }

    /// The columns in table order.
    static std::span<const RowColumn<DRPlayer>> Columns();

private:
    int32_t m_Id = 0;
    std::string m_Name;
    float m_BaseMoveSpeed = 0.0f;
    int32_t m_BaseStrength = 0;
    float m_StrengthRatio = 0.0f;
    float m_MaxStrengthRatio = 0.0f;
    float m_PushRatio = 0.0f;
    float m_GrowthRatio = 0.0f;
    int32_t m_UnlockRequired = 0;
};

} // namespace hh::game
