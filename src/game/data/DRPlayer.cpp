#include "game/data/DRPlayer.h"

#include "framework/datatable/BinaryRowReader.h"
#include "framework/datatable/TextRowReader.h"
#include "game/data/RowParse.h"

namespace hh::game {

Status DRPlayer::ParseDataRow(std::string_view rowText, const fw::UserData&) {
    const fw::TextRowReader row(rowText);
    return FirstFailure({row.Read(1, "Id", m_Id), row.Read(2, "Name", m_Name),
                         row.Read(3, "BaseMoveSpeed", m_BaseMoveSpeed), row.Read(4, "BaseStrength", m_BaseStrength),
                         row.Read(5, "StrengthRatio", m_StrengthRatio),
                         row.Read(6, "MaxStrengthRatio", m_MaxStrengthRatio), row.Read(7, "PushRatio", m_PushRatio),
                         row.Read(8, "GrowthRatio", m_GrowthRatio), row.Read(9, "UnlockRequired", m_UnlockRequired)});
}

Status DRPlayer::ParseDataRow(std::span<const uint8_t> bytes, const fw::UserData&) {
    fw::BinaryRowReader row(bytes);
    return FirstFailure({row.Read("Id", m_Id), row.Read("Name", m_Name), row.Read("BaseMoveSpeed", m_BaseMoveSpeed),
                         row.Read("BaseStrength", m_BaseStrength), row.Read("StrengthRatio", m_StrengthRatio),
                         row.Read("MaxStrengthRatio", m_MaxStrengthRatio), row.Read("PushRatio", m_PushRatio),
                         row.Read("GrowthRatio", m_GrowthRatio), row.Read("UnlockRequired", m_UnlockRequired)});
}

} // namespace hh::game
