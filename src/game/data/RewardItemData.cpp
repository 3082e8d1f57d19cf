/*
 * Fills a power-up's record from its reward item row and builds the label shown for it. The
 * constructor copies kind, value and time once from the table, and PowerUpText turns the kind and
 * value held at that moment into text.
 */
#include "game/data/RewardItemData.h"

#include "game/data/DRRewardItem.h"
#include "game/data/DataRowLookup.h"
#include "game/data/GeneralFloatFormat.h"
#include "game/common/Constant.h"
#include "game/common/GameText.h"

namespace hh::game {

RewardItemData::RewardItemData(int32_t entityId, int32_t typeId) : EntityData(entityId, typeId) {
    const DRRewardItem* row = FindDataRow<DRRewardItem>(typeId);
    // Returning early keeps the member defaults, so kind, value and time stay 0.
    if (!row)
        return;
    m_RewardTypeId = row->Type();
    m_RewardValue = row->Reward();
    m_Time = row->Time();
}

std::string RewardItemData::PowerUpText() const {
    std::string label;
    switch (m_RewardTypeId) {
    case Constant::RewardItemType::MoveSpeed: label = "MOVE SPEED"; break;
    case Constant::RewardItemType::LoadWeights: label = "MAX LOAD"; break;
    case Constant::RewardItemType::GetPower: label = "POWER GET"; break;
    default: break;
    }
    return GameText("{0} x {1}", GameText(label), FormatGeneralFloat(m_RewardValue));
}

} // namespace hh::game
