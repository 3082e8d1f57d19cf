#pragma once
#include <cstdint>
#include <string>

#include "framework/datatable/IDataRow.h"

namespace hh::game {

/// A reward item kind, a timed power-up (table "RewardItem"): [marker, Id, note, Name, Type, Reward, Time].
class DRRewardItem final : public fw::IDataRow {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    /// A Constant::RewardItemType value.
    int64_t Type() const { return m_Type; }
    /// Strength of the effect (a multiplier for speed, load and power).
    float Reward() const { return m_Reward; }
    /// Duration in seconds.
    float Time() const { return m_Time; }

    Status ParseDataRow(std::string_view rowText, const fw::UserData& userData) override;
    Status ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData& userData) override;

private:
    int32_t m_Id = 0;
    std::string m_Name;
    int64_t m_Type = 0;
    float m_Reward = 0.0f;
    float m_Time = 0.0f;
};

} // namespace hh::game
