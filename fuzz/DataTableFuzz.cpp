// Data table assets: the text and byte formats split into rows, each parsed by every row class of the game.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DefaultDataTableHelper.h"
#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DRScene.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRWeight.h"

namespace {

/// Adds the rows to an empty table; a table that accepted them must hold one row per source row.
template <hh::fw::DataRowType TRow, class Rows>
void AddRows(const Rows* rows, std::string_view fileName) {
    if (!rows)
        return;
    hh::fw::DataTable<TRow> table("Fuzz", "");
    if (table.AddDataRows(*rows, fileName, {}) && table.Count() != rows->size())
        __builtin_trap();
}

template <hh::fw::DataRowType TRow>
void AddBoth(const std::vector<hh::fw::TextRow>* text, const std::vector<hh::fw::ByteRow>* bytes) {
    AddRows<TRow>(text, "table.txt");
    AddRows<TRow>(bytes, "table.bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const hh::fw::DefaultDataTableHelper helper;
    auto text = helper.SplitText(hh::fuzz::AsText(data, size), "table.txt");
    auto bytes = helper.SplitBytes(std::span<const uint8_t>(data, size), "table.bytes");
    const std::vector<hh::fw::TextRow>* textRows = text ? &*text : nullptr;
    const std::vector<hh::fw::ByteRow>* byteRows = bytes ? &*bytes : nullptr;
    AddBoth<hh::game::DRUIForm>(textRows, byteRows);
    AddBoth<hh::game::DREntity>(textRows, byteRows);
    AddBoth<hh::game::DRScene>(textRows, byteRows);
    AddBoth<hh::game::DRPlayer>(textRows, byteRows);
    AddBoth<hh::game::DRWeight>(textRows, byteRows);
    AddBoth<hh::game::DRRewardItem>(textRows, byteRows);
    return 0;
}
