#pragma once
#include <cstdint>
#include <string>

#include "game/data/ColumnRow.h"

namespace hh::game {

/// A reward item kind, a timed power-up (table "RewardItem"): [marker, Id, note, Name, Type, Reward, Time].
class DRRewardItem final : public ColumnRow<DRRewardItem> {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    /// A Constant::RewardItemType value.
    int64_t Type() const { return m_Type; }
    /// Strength of the effect (a multiplier for speed, load and power).
    float Reward() const { return m_Reward; }
    /// Duration in seconds.
    float Time() const { return m_Time; }

    /// The columns in table order.
    static std::span<const RowColumn<DRRewardItem>> Columns();

private:
    int32_t m_Id = 0;
    std::string m_Name;
    int64_t m_Type = 0;
    float m_Reward = 0.0f;
    float m_Time = 0.0f;
};

} // namespace hh::game
