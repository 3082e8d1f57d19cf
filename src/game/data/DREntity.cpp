/*
 * Binds the entity row's fields to table columns 1 and 3, skipping the note in 2.
 */
#include "game/data/DREntity.h"

namespace hh::game {

std::span<const RowColumn<DREntity>> DREntity::Columns() {
    static const RowColumn<DREntity> s_Columns[] = {
        {1, "Id", &DREntity::m_Id},
        {3, "AssetName", &DREntity::m_AssetName},
    };
    return s_Columns;
}

} // namespace hh::game
