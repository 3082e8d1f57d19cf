#include "game/data/DREntity.h"

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/TextRowReader.h"
#include "game/data/RowParse.h"

namespace hh::game {

Status DREntity::ParseDataRow(std::string_view rowText, const fw::UserData&) {
    const fw::TextRowReader row(rowText);
    return FirstFailure({row.Read(1, "Id", m_Id), row.Read(3, "AssetName", m_AssetName)});
}

Status DREntity::ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) {
    fw::BinaryRowReader row(bytes);
    return FirstFailure({row.Read("Id", m_Id), row.Read("AssetName", m_AssetName)});
}

} // namespace hh::game
