#pragma once
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "framework/TabSeparatedText.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DRScene.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRWeight.h"
#include "support/TempDir.h"

namespace hh::game::test {

/// Fills the unnamed table of TRow (made when missing) with the shipped table of that name, at once.
template <fw::DataRowType TRow>
Status AddShippedTable(fw::DataTableManager& tables, std::string_view name) {
    const std::string file = fmt::format("{}/GameMain/DataTables/{}.txt", HH_TEST_ASSETS, name);
    const std::string text = hh::test::ReadFile(file);
    auto rows = fw::SplitTextRows(text, file);
    if (!rows)
        return rows.TakeError();
    fw::DataTable<TRow>* table = tables.GetDataTable<TRow>();
    if (!table)
        table = tables.CreateDataTable<TRow>();
    return table->AddDataRows(*rows, file, {});
}

/// The six shipped tables, without the asynchronous loads the preload makes.
inline Status AddShippedTables(fw::DataTableManager& tables) {
    for (Status added : {AddShippedTable<DRUIForm>(tables, "UIForm"), AddShippedTable<DREntity>(tables, "Entity"),
                         AddShippedTable<DRScene>(tables, "Scene"), AddShippedTable<DRPlayer>(tables, "Player"),
                         AddShippedTable<DRWeight>(tables, "Weight"),
                         AddShippedTable<DRRewardItem>(tables, "RewardItem")})
        if (!added)
            return added;
    return {};
}

} // namespace hh::game::test
