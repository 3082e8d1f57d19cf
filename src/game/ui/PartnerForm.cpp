/*
 * Turns presses on the partner cards into calls that carry the card's index. Awake binds the
 * buttons, the slots are looked up at press time, and SetUpPartners hands each card the record it
 * draws.
 */
#include "game/ui/PartnerForm.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/PartnerPanel.h"

namespace hh::game {

void PartnerForm::Awake() {
    for (size_t i = 0; i < m_PartnerPanels.size(); ++i) {
        const int index = static_cast<int>(i);
        const PartnerPanel& panel = *m_PartnerPanels[i];
        // Taking the slot as a pointer to member lets one lambda serve all three buttons and reads
        // the slot only when pressed, so a slot installed or replaced after Awake still takes
        // effect.
        const auto bind = [this, index](GameObject* object, std::function<void(int)> PartnerForm::*slot) {
            if (Button* button = object ? object->GetComponent<Button>() : nullptr)
                button->OnClick().AddListener([this, index, slot] {
                    if (this->*slot)
                        (this->*slot)(index);
                });
        };
        bind(panel.m_UnlockButton, &PartnerForm::OnUnlockClicked);
        bind(panel.m_UpgradeButton, &PartnerForm::OnUpgradeClicked);
        bind(panel.m_ADButton, &PartnerForm::OnPartnerRewardClicked);
    }
    if (closeControl)
        closeControl->OnClick().AddListener([this] {
            Show(false);
            if (OnCloseClicked)
                OnCloseClicked();
        });
}

void PartnerForm::SetUpPartners(const std::vector<std::shared_ptr<PartnerData>>& partners) {
    // With five cards and three records, cards 3 and 4 keep what they had.
    for (size_t i = 0; i < partners.size() && i < m_PartnerPanels.size(); ++i)
        m_PartnerPanels[i]->PartnerData = partners[i];
}

void PartnerForm::Show(bool isShow) { Owner().SetActive(isShow); }

} // namespace hh::game
