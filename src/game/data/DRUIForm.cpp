#include "game/data/DRUIForm.h"

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/TextRowReader.h"
#include "game/data/RowParse.h"

namespace hh::game {

Status DRUIForm::ParseDataRow(std::string_view rowText, const fw::UserData&) {
    const fw::TextRowReader row(rowText);
    return FirstFailure({row.Read(1, "Id", m_Id), row.Read(3, "AssetName", m_AssetName),
                         row.Read(4, "UIGroupName", m_UIGroupName),
                         row.Read(5, "AllowMultiInstance", m_AllowMultiInstance),
                         row.Read(6, "PauseCoveredUIForm", m_PauseCoveredUIForm)});
}

Status DRUIForm::ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) {
    fw::BinaryRowReader row(bytes);
    // In field order: each read starts where the previous one ended.
    return FirstFailure({row.Read("Id", m_Id), row.Read("AssetName", m_AssetName),
                         row.Read("UIGroupName", m_UIGroupName), row.Read("AllowMultiInstance", m_AllowMultiInstance),
                         row.Read("PauseCoveredUIForm", m_PauseCoveredUIForm)});
}

} // namespace hh::game
