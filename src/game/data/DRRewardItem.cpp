/*
 * Binds the reward table's columns to members for both row readers; text position 2, the note, is
 * skipped.
 */
#include "game/data/DRRewardItem.h"

namespace hh::game {

std::span<const RowColumn<DRRewardItem>> DRRewardItem::Columns() {
    // Static, since the returned span points into it.
    static const RowColumn<DRRewardItem> s_Columns[] = {
        {1, "Id", &DRRewardItem::m_Id},
        {3, "Name", &DRRewardItem::m_Name},
        {4, "Type", &DRRewardItem::m_Type},
        {5, "Reward", &DRRewardItem::m_Reward, ColumnRange::NonNegative},
        {6, "Time", &DRRewardItem::m_Time, ColumnRange::NonNegative},
    };
    return s_Columns;
}

} // namespace hh::game
