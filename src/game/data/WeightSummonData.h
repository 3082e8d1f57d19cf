#pragma once
#include <cstdint>

#include "game/common/EntityData.h"

namespace hh::game {

/// A weight summon point's record: the weight kind it offers.
class WeightSummonData final : public EntityData {
public:
    WeightSummonData(int32_t entityId, int32_t typeId, int32_t weightTypeId)
        : EntityData(entityId, typeId), m_WeightTypeId(weightTypeId) {}

    /// Row id in the weight table.
    int32_t WeightTypeId() const { return m_WeightTypeId; }
    void SetWeightTypeId(int32_t weightTypeId) { m_WeightTypeId = weightTypeId; }
    /// Carried with the record; nothing reads it yet.
    float ShowDistance() const { return m_ShowDistance; }
    void SetShowDistance(float distance) { m_ShowDistance = distance; }

private:
    int32_t m_WeightTypeId;
    float m_ShowDistance = 3.0f;
};

} // namespace hh::game
