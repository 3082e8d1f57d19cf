/*
 * Copies a weight kind's table values into the record, and stores the owner only once the row is
 * found, so a missing row leaves every default in place.
 */
#include "game/data/WeightData.h"

#include "game/data/DRWeight.h"
#include "game/data/DataRowLookup.h"

namespace hh::game {

WeightData::WeightData(int32_t entityId, int32_t typeId, int32_t ownerId) : EntityData(entityId, typeId) {
    const DRWeight* row = FindDataRow<DRWeight>(typeId);
    if (!row)
        return;
    m_OwnerId = ownerId;
    m_Name = row->Name();
    m_Weight = row->Weight();
    m_Reward = row->Reward();
    m_InitScale = row->InitScale();
    m_MaxCarryCount = row->MaxCarryCount();
}

} // namespace hh::game
