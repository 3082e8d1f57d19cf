#pragma once
#include <cstdint>
#include <string>

#include "game/data/ColumnRow.h"

namespace hh::game {

/// A weight kind (table "Weight"): [marker, Id, note, Name, Weight, Reward, MaxCarryCount, InitScale]. The ids are
/// 28000 + 100 × level band + spawner index.
class DRWeight final : public ColumnRow<DRWeight> {
public:
    int Id() const override { return m_Id; }
    const std::string& Name() const { return m_Name; }
    /// Mass that counts against the carrying capacity.
    int64_t Weight() const { return m_Weight; }
    /// Power paid on delivery.
    int64_t Reward() const { return m_Reward; }
    /// How many of this kind one character may summon.
    int32_t MaxCarryCount() const { return m_MaxCarryCount; }
    /// Size while it waits to be picked up.
    float InitScale() const { return m_InitScale; }

    /// The columns in table order.
    static std::span<const RowColumn<DRWeight>> Columns();

private:
    int32_t m_Id = 0;
    std::string m_Name;
    int64_t m_Weight = 0;
    int64_t m_Reward = 0;
    int32_t m_MaxCarryCount = 0;
    float m_InitScale = 0.0f;
};

} // namespace hh::game
