#include "game/data/DRScene.h"

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/TextRowReader.h"
#include "game/data/RowParse.h"

namespace hh::game {

Status DRScene::ParseDataRow(std::string_view rowText, const fw::UserData&) {
    const fw::TextRowReader row(rowText);
    return FirstFailure({row.Read(1, "Id", m_Id), row.Read(3, "AssetName", m_AssetName),
                         row.Read(4, "BackgroundMusicId", m_BackgroundMusicId)});
}

Status DRScene::ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) {
    fw::BinaryRowReader row(bytes);
    return FirstFailure(
        {row.Read("Id", m_Id), row.Read("AssetName", m_AssetName), row.Read("BackgroundMusicId", m_BackgroundMusicId)});
}

} // namespace hh::game
