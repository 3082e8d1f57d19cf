#pragma once
#include <initializer_list>
#include <string_view>

#include <gtest/gtest.h>

#include "framework/datatable/DataTableManager.h"

namespace hh::test {

/// Adds text rows to the table of `TRow`, creating it when missing; a row that does not parse fails the test.
template <fw::DataRowType TRow>
void AddTableRows(fw::DataTableManager& tables, std::initializer_list<const char*> rows) {
    fw::DataTable<TRow>* table = tables.GetDataTable<TRow>();
    if (!table)
        table = tables.CreateDataTable<TRow>();
    for (const char* row : rows) {
        const Status added = table->AddDataRow(std::string_view(row));
        EXPECT_TRUE(added) << row << ": " << added.ErrorMessage();
    }
}

} // namespace hh::test
