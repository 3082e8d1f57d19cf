/*
 * Redraws one partner's card from its record and the player's Power and Strength. The saved
 * amounts are read on each fixed step and compared with the record's costs, so a change in either
 * shows at the next step without any event. No state is kept between passes: the locked and the
 * unlocked branch set the same masks, buttons and panels, so a card can change from one to the
 * other at any pass.
 */
#include "game/ui/PartnerPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/CommonComponent.h"
#include "game/data/PartnerData.h"
#include "game/data/UserGameDataComponent.h"

namespace hh::game {
namespace {

void SetShown(GameObject* object, bool shown) {
    // Runs for each object on every fixed step, so SetActive is called only on a real change; a
    // null object is skipped.
    if (object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

void SetShown(Text* label, bool shown) { SetShown(label ? &label->Owner() : nullptr, shown); }

void SetLabel(Text* label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

} // namespace

void PartnerPanel::FixedUpdate() {
    const UserGameDataComponent* saved = GameEntry::UserGameData();
    if (!PartnerData || !saved)
        return;
    UpdateUI(saved->GetPower(), saved->GetStrength());
}

void PartnerPanel::UpdateUI(int64_t power, int64_t strength) {
    if (!PartnerData)
        return;
    const game::PartnerData& partner = *PartnerData;
    SetLabel(m_LevelText, GameText("LEVEL-{0}", partner.Strength()));
    SetLabel(m_GenSpeedText, GameText("{0}/min", CommonComponent::FormatGameNumberString(partner.GetPowerSpeed())));
    if (partner.IsUnlocked()) {
        for (GameObject* hidden : {m_Mask, m_UnlockButton, m_UnlockDisabledButton, m_ADButton})
            SetShown(hidden, false);
        SetShown(m_LevelText, true);
        SetShown(m_GenSpeedPanel, true);
        const int64_t need = partner.NextLevelPower();
        // Having exactly the cost is enough: with a cost of 100, Power 100 shows the upgrade
        // button and 99 the disabled one, never both.
        SetShown(m_UpgradeButton, power >= need);
        SetShown(m_UpgradeDisabledButton, power < need);
        const std::string cost = CommonComponent::FormatGameNumberString(need);
        SetLabel(m_NeedPowerText, cost);
        SetLabel(m_NeedPowerDisableText, cost);
        return;
    }
    SetShown(m_Mask, true);
    for (GameObject* hidden : {m_UpgradeButton, m_UpgradeDisabledButton, m_GenSpeedPanel, m_ADButton})
        SetShown(hidden, false);
    SetShown(m_LevelText, false);
    const int32_t required = partner.UnlockRequired();
    SetLabel(m_UnlockText, fmt::format("{}", required));
    const bool affordable = strength >= required;
    SetShown(m_UnlockButton, affordable);
    SetShown(m_UnlockDisabledButton, !affordable);
    // The text is rewritten only while Strength falls short: 3 of a required 10 reads "3/10".
    if (!affordable)
        SetLabel(m_NeedStrengthDisableText, fmt::format("{}/{}", strength, required));
}

} // namespace hh::game
