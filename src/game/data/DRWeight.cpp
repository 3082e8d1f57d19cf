#include "game/data/DRWeight.h"

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/TextRowReader.h"
#include "game/data/RowParse.h"

namespace hh::game {

Status DRWeight::ParseDataRow(std::string_view rowText, const fw::UserData&) {
    const fw::TextRowReader row(rowText);
    return FirstFailure({row.Read(1, "Id", m_Id), row.Read(3, "Name", m_Name), row.Read(4, "Weight", m_Weight),
                         row.Read(5, "Reward", m_Reward), row.Read(6, "MaxCarryCount", m_MaxCarryCount),
                         row.Read(7, "InitScale", m_InitScale)});
}

Status DRWeight::ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) {
    fw::BinaryRowReader row(bytes);
    return FirstFailure({row.Read("Id", m_Id), row.Read("Name", m_Name), row.Read("Weight", m_Weight),
                         row.Read("Reward", m_Reward), row.Read("MaxCarryCount", m_MaxCarryCount),
                         row.Read("InitScale", m_InitScale)});
}

} // namespace hh::game
