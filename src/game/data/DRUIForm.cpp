/*
 * Describes which table cell fills which UI form field; the index, not the order of entries, names
 * the column, and 2 stays unbound.
 */
#include "game/data/DRUIForm.h"

namespace hh::game {

std::span<const RowColumn<DRUIForm>> DRUIForm::Columns() {
    static const RowColumn<DRUIForm> s_Columns[] = {
        {1, "Id", &DRUIForm::m_Id},
        {3, "AssetName", &DRUIForm::m_AssetName},
        {4, "UIGroupName", &DRUIForm::m_UIGroupName},
        {5, "AllowMultiInstance", &DRUIForm::m_AllowMultiInstance},
        {6, "PauseCoveredUIForm", &DRUIForm::m_PauseCoveredUIForm},
    };
    return s_Columns;
}

} // namespace hh::game
