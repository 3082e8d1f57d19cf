#include "game/data/DRRewardItem.h"

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/TextRowReader.h"
#include "game/data/RowParse.h"

namespace hh::game {

Status DRRewardItem::ParseDataRow(std::string_view rowText, const fw::UserData&) {
    const fw::TextRowReader row(rowText);
    return FirstFailure({row.Read(1, "Id", m_Id), row.Read(3, "Name", m_Name), row.Read(4, "Type", m_Type),
                         row.Read(5, "Reward", m_Reward), row.Read(6, "Time", m_Time)});
}

Status DRRewardItem::ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) {
    fw::BinaryRowReader row(bytes);
    return FirstFailure({row.Read("Id", m_Id), row.Read("Name", m_Name), row.Read("Type", m_Type),
                         row.Read("Reward", m_Reward), row.Read("Time", m_Time)});
}

} // namespace hh::game
