#pragma once
#include "framework/datatable/DataTableManager.h"
#include "game/common/GameEntry.h"

namespace hh::game {

/// The row with that id in the unnamed table of TRow, or null when there is no manager, table or row.
template <fw::DataRowType TRow>
const TRow* FindDataRow(int id) {
    const fw::DataTableManager* tables = GameEntry::DataTable();
    const fw::DataTable<TRow>* table = tables ? tables->GetDataTable<TRow>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

} // namespace hh::game
