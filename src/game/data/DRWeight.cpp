/*
 * Binds the weight table's columns to members for both row readers, leaving out the note at text
 * position 2.
 */
#include "game/data/DRWeight.h"

namespace hh::game {

std::span<const RowColumn<DRWeight>> DRWeight::Columns() {
    // Positive rejects zero too: a Weight of 0 fails the row, reported as column 5.
    static const RowColumn<DRWeight> s_Columns[] = {
        {1, "Id", &DRWeight::m_Id},
        {3, "Name", &DRWeight::m_Name},
        {4, "Weight", &DRWeight::m_Weight, ColumnRange::Positive},
        {5, "Reward", &DRWeight::m_Reward, ColumnRange::NonNegative},
        {6, "MaxCarryCount", &DRWeight::m_MaxCarryCount, ColumnRange::NonNegative},
        {7, "InitScale", &DRWeight::m_InitScale, ColumnRange::Positive},
    };
    return s_Columns;
}

} // namespace hh::game
