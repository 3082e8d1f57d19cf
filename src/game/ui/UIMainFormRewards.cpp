// The main form's hosted parts: the reward widgets behind rewarded ads and the partner panels.
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ResourceManager.h"
#include "game/common/GameEntry.h"
#include "game/data/RewardItemData.h"
#include "game/ui/FormParts.h"
#include "game/ui/PartnerForm.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/UIMainForm.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"

namespace hh::game {

// Attaches both parts before looking up their components, then routes their callbacks through this
// form. The callbacks capture the form itself, so they must not be called once it is gone.
void UIMainForm::HostRewardParts() {
    const fw::ResourceManager* resources = GameEntry::Resource();
    // No resource manager means no parts, and this does not quit the game; the other methods here
    // therefore test m_RewardOffers and m_PartnerForm before use.
    if (!resources)
        return;
    for (const char* part : {"RewardWidgets", "PartnerForm"})
        if (Result<GameObject*> added = AddFormPart(*resources, Owner(), part); !added) {
            // Without its panels the main form offers no partners and no rewards: no game to play.
            GameEntry::Quit(BadDataExitCode,
                            fmt::format("the game cannot go on: the main form cannot be opened: {}", added.ErrorMessage()));
            return;
        }
    m_RewardOffers = Owner().GetComponentInChildren<RewardOffers>(true);
    m_PartnerForm = Owner().GetComponentInChildren<game::PartnerForm>(true);
    if (m_RewardOffers) {
        // The slots are read at the moment of the reward: the player installs them after the form exists.
        m_RewardOffers->OnPickUpReward = [this](std::shared_ptr<RewardItemData> record) {
            if (OnPickUpReward)
                OnPickUpReward(std::move(record));
        };
        m_RewardOffers->OnRandomReward = [this] {
            if (OnRandomReward)
                OnRandomReward();
        };
        m_RewardOffers->OnClickPartnerReward = [this](int partnerIndex) {
            if (OnClickPartnerReward)
                OnClickPartnerReward(partnerIndex);
        };
        m_RewardOffers->SetWorldToScreen([this](const glm::vec3& world) { return WorldToUiScreen(world); });
    }
    if (m_PartnerForm) {
        m_PartnerForm->OnUnlockClicked = [this](int partnerIndex) { OnUnlockButtonClicked(partnerIndex); };
        m_PartnerForm->OnUpgradeClicked = [this](int partnerIndex) { OnUpgradeButtonClicked(partnerIndex); };
        m_PartnerForm->OnPartnerRewardClicked = [this](int partnerIndex) { OnPartnerRewardClicked(partnerIndex); };
        // Clears the flag without calling Show, unlike OnClosePartnerFormClicked, which does both.
        m_PartnerForm->OnCloseClicked = [this] { m_PartnerPanelShown = false; };
    }
}

// An injected source wins over the publisher's. Otherwise one wrapper is kept and rebuilt when the
// ads manager changes, including to none. The form owns that wrapper and destroys it on such a
// change, so callers should ask again and not hold the pointer.
RewardedAds* UIMainForm::CurrentRewardedAds() {
    if (m_InjectedAds)
        return m_InjectedAds;
    services::QuorvelManager* publisher = services::QuorvelManager::instance();
    services::AdsManager* ads = publisher ? publisher->adsManager : nullptr;
    if (ads != m_PublisherAdsFor) {
        m_PublisherAds = ads ? std::make_unique<RewardedAdsOf<services::AdsManager>>(*ads) : nullptr;
        m_PublisherAdsFor = ads;
    }
    return m_PublisherAds.get();
}

// The form and the offers each hold the power-up item, and m_OfferedItem remembers what was last
// handed over. If item A was handed over and the offers no longer have it, the form drops A too;
// if the form has moved on to B by then, B stays and is handed over.
void UIMainForm::SyncRewardOffers() {
    if (!m_RewardOffers)
        return;
    // The offers dropped the power-up (dismissed, or its entity went): the form forgets it too.
    if (m_OfferedItem && m_RewardOffers->PowerUpRewardItem != m_OfferedItem && PowerUpRewardItem == m_OfferedItem)
        PowerUpRewardItem.reset();
    // Must follow the check above, since overwriting the offers' item first would hide that they
    // had dropped it.
    m_RewardOffers->PowerUpRewardItem = PowerUpRewardItem;
    m_OfferedItem = PowerUpRewardItem;
    m_RewardOffers->SetRewardedAds(CurrentRewardedAds());
}

void UIMainForm::SetPartners(std::vector<std::shared_ptr<PartnerData>> partners) {
    m_Partners = std::move(partners);
    if (m_PartnerForm)
        m_PartnerForm->SetUpPartners(m_Partners);
}

// Opening the panel gives up the form's power-up item; the offers learn of it at the next
// SyncRewardOffers.
void UIMainForm::ShowParterUI(bool show) {
    if (show)
        PowerUpRewardItem.reset();
    m_PartnerPanelShown = show;
    if (m_PartnerForm)
        m_PartnerForm->Show(show);
}

void UIMainForm::OnClosePartnerFormClicked() {
    m_PartnerPanelShown = false;
    if (m_PartnerForm)
        m_PartnerForm->Show(false);
}

// Syncing first lets the offers act on the form's current item and ads source.
void UIMainForm::OnPartnerRewardClicked(int partnerIndex) {
    SyncRewardOffers();
    if (m_RewardOffers)
        m_RewardOffers->OnPartnerRewardClicked(partnerIndex);
}

void UIMainForm::OnPickUpRewardClicked() {
    SyncRewardOffers();
    if (m_RewardOffers)
        m_RewardOffers->OnPickUpRewardClicked();
}

void UIMainForm::OnMissRewardClicked() {
    SyncRewardOffers();
    if (m_RewardOffers)
        m_RewardOffers->OnMissRewardClicked();
    // If the miss made the offers drop their item, this second sync clears the form's copy now and
    // not at some later click.
    SyncRewardOffers();
}

void UIMainForm::OnRandomRewardClicked() {
    SyncRewardOffers();
    if (m_RewardOffers)
        m_RewardOffers->OnRandomRewardClicked();
}

} // namespace hh::game
