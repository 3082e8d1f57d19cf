#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace hh {
class Button;
}

namespace hh::game {

class PartnerData;
class PartnerPanel;

/// The partner panel inside the main form: one card per partner, in partner index order. Each card's buttons report
/// the card's index to the slots the main form installs; an empty slot makes the press do nothing.
class PartnerForm : public Behaviour {
public:
    std::vector<PartnerPanel*> m_PartnerPanels;
    /// Hides the form.
    Button* closeControl = nullptr;

    std::function<void(int partnerIndex)> OnUnlockClicked;
    std::function<void(int partnerIndex)> OnUpgradeClicked;
    std::function<void(int partnerIndex)> OnPartnerRewardClicked;
    /// Runs after the close control has hidden the form.
    std::function<void()> OnCloseClicked;

    /// Card i shows record i, for every index both have; extra records or cards are left alone.
    void SetUpPartners(const std::vector<std::shared_ptr<PartnerData>>& partners);
    /// Shows or hides the form's object.
    void Show(bool isShow);

protected:
    /// Binds the buttons on each card's unlock, upgrade and advertisement objects to the card's index.
    void Awake() override;
};

} // namespace hh::game
