/*
 * Binds the table's columns to the members; the base class walks this one list for text and binary
 * rows, so its order is also the binary field order.
 */
#include "game/data/DRPlayer.h"

namespace hh::game {

std::span<const RowColumn<DRPlayer>> DRPlayer::Columns() {
    // Positions count from 0, the marker's place, while error messages add one.
    static const RowColumn<DRPlayer> s_Columns[] = {
        {1, "Id", &DRPlayer::m_Id},
        {2, "Name", &DRPlayer::m_Name},
        {3, "BaseMoveSpeed", &DRPlayer::m_BaseMoveSpeed, ColumnRange::NonNegative},
        {4, "BaseStrength", &DRPlayer::m_BaseStrength, ColumnRange::NonNegative},
        {5, "StrengthRatio", &DRPlayer::m_StrengthRatio},
        {6, "MaxStrengthRatio", &DRPlayer::m_MaxStrengthRatio},
        {7, "PushRatio", &DRPlayer::m_PushRatio, ColumnRange::NonNegative},
        {8, "GrowthRatio", &DRPlayer::m_GrowthRatio},
        {9, "UnlockRequired", &DRPlayer::m_UnlockRequired, ColumnRange::NonNegative},
    };
    return s_Columns;
}

} // namespace hh::game
