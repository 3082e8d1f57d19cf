/*
 * Runs the main form's ad-backed offers and the list of countdown widgets. Each fixed step places
 * or hides the watch-ad button, brings up the random popup when its wait is over, and ticks the
 * countdowns about once a second. The claim, popup and partner handlers pass a grant to
 * ShowRewarded, which opens an ad if it can; the installed slots run from the ad's callback, not
 * from the click. Widgets enter m_RewardItemUIs in ShowRewardItemUI and leave it in
 * RemoveRewardItemUI, which also starts their shrink.
 */
#include "game/ui/RewardOffers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/RewardItemData.h"
#include "game/ui/NoRewardTip.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardItemUI.h"
#include "game/ui/RewardedAds.h"

namespace hh::game {

void RewardOffers::Awake() {
    if (m_WatchAdButton) {
        if (Button* claim = m_WatchAdButton->claimControl)
            claim->OnClick().AddListener([this] { OnPickUpRewardClicked(); });
        if (Button* miss = m_WatchAdButton->missControl)
            miss->OnClick().AddListener([this] { OnMissRewardClicked(); });
    }
    if (m_RandomRewardUI && m_RandomRewardUI->control)
        m_RandomRewardUI->control->OnClick().AddListener([this] { OnRandomRewardClicked(); });
}

void RewardOffers::FixedUpdate() {
    UpdatePowerUpAdUI();
    UpdateRandomRewardUI();
    UpdateRewardItemUICountdown();
}

float RewardOffers::Now() const { return static_cast<float>(Time().Time()); }

bool RewardOffers::IsAdOpen() const { return m_Ads && m_Ads->IsRewardedPending(); }

bool RewardOffers::ShowRewarded(std::function<void()> earned) {
    // The manager's own state says whether an ad is still open: an ad that fails to display never calls back.
    if (!m_Ads || IsAdOpen() || !m_Ads->IsRewardedAdReady())
        return false;
    // The callback tests the weak pointer before it touches a member. The flag is shared because
    // the callback may be copied: all copies then see the same value, where a plain bool would be
    // copied along with the lambda.
    std::weak_ptr<int> alive = m_Alive;
    auto called = std::make_shared<bool>(false);
    return m_Ads->ShowRewarded(
        [this, alive, called, earned = std::move(earned)](bool rewarded) {
            // A manager that reports twice still grants once.
            if (alive.expired() || *called)
                return;
            *called = true;
            // The flag is already set here, so a second report arriving while the grant runs is
            // ignored too.
            if (rewarded)
                earned();
            else if (m_NoRewardTip)
                m_NoRewardTip->Show();
        },
        m_Alive);
}

void RewardOffers::UpdatePowerUpAdUI() {
    if (!m_WatchAdButton)
        return;
    GameObject& button = m_WatchAdButton->Owner();
    // An item whose entity is no longer shown (taken, missed or expired) is offered no more.
    if (const fw::EntityManager* entities = GameEntry::Entity(); PowerUpRewardItem && entities &&
                                                                 !entities->HasEntity(PowerUpRewardItem->Id()))
        PowerUpRewardItem.reset();
    if (!PowerUpRewardItem) {
        if (button.ActiveSelf())
            button.SetActive(false);
        return;
    }
    if (!button.ActiveSelf())
        button.SetActive(true);
    const RewardItemData& item = *PowerUpRewardItem;
    // Rewritten on every fixed step, so another item or a change in the record shows without a
    // notification.
    m_WatchAdButton->SetRewardItemData(item);
    m_WatchAdButton->SetPowerUpText(item.PowerUpText());
    m_WatchAdButton->SetTimeText(GameText("{0}s", item.Time()));
    // A local position is relative to the parent, so the projected point is resolved in the
    // parent's rectangle. When no point results, the button keeps its last place.
    const RectTransform* reference = button.Parent() ? RectTransform::Of(*button.Parent()) : nullptr;
    if (!reference || !m_WorldToScreen)
        return;
    if (const auto local = WorldPointToLocalPointInRectangle(*reference, item.Position() + WatchAdOffset, m_WorldToScreen))
        button.GetTransform().SetLocalPosition({local->x, local->y, 0.0f});
}

void RewardOffers::OnPickUpRewardClicked() {
    if (!m_Ads || !m_Ads->IsRewardedAdReady()) {
        if (m_WatchAdButton)
            m_WatchAdButton->ShowADLoadingTip();
        return;
    }
    if (!PowerUpRewardItem)
        return;
    // The callback holds its own reference: PowerUpRewardItem may be reset or replaced while the
    // ad is open, and the grant is still for the item pressed.
    std::shared_ptr<RewardItemData> record = PowerUpRewardItem;
    ShowRewarded([this, record] {
        if (OnPickUpReward)
            OnPickUpReward(record);
    });
}

void RewardOffers::OnMissRewardClicked() {
    if (PowerUpRewardItem) {
        const int id = PowerUpRewardItem->Id();
        if (fw::EntityManager* entities = GameEntry::Entity(); entities && entities->HasEntity(id))
            entities->HideEntity(id);
    }
    // With no item left, the next UpdatePowerUpAdUI switches the button off.
    PowerUpRewardItem.reset();
}

void RewardOffers::UpdateRandomRewardUI() {
    // The timer starts at -10, so the first popup comes once game time passes 10 s; later ones
    // come more than 20 s after the last dismissal.
    if (m_RandomRewardUI && !m_RandomRewardUI->Owner().ActiveInHierarchy() && Now() - RandomRewardTimer > RandomRewardWait)
        m_RandomRewardUI->Show();
}

void RewardOffers::OnRandomRewardClicked() {
    ShowRewarded([this] {
        if (!OnRandomReward)
            return;
        OnRandomReward();
        // The popup goes only after a grant; after an ad closed early it stays and can be pressed
        // again.
        RemoveRandomRewardUI();
    });
}

void RewardOffers::RemoveRandomRewardUI() {
    if (m_RandomRewardUI)
        m_RandomRewardUI->Dismiss();
    RandomRewardTimer = Now();
}

void RewardOffers::OnPartnerRewardClicked(int partnerIndex) {
    ShowRewarded([this, partnerIndex] {
        if (OnClickPartnerReward)
            OnClickPartnerReward(partnerIndex);
    });
}

void RewardOffers::ShowRewardItemUI(std::shared_ptr<RewardItemData> record) {
    if (!record || !RewardItemUIGroup || !RewardItemUITemplate)
        return;
    // Compares pointers, not contents: two records with equal values get a widget each.
    if (std::any_of(m_RewardItemUIs.begin(), m_RewardItemUIs.end(),
                    [&record](const RewardItemUI* widget) { return widget->RewardItemData() == record; }))
        return;
    Result<GameObject*> copy = RewardItemUITemplate->Instantiate(Owner().GetWorld(), RewardItemUIGroup);
    if (!copy) {
        Log::Error("reward item widget: {}", copy.ErrorMessage());
        return;
    }
    RewardItemUI* widget = (*copy)->GetComponent<RewardItemUI>();
    if (!widget) {
        Log::Error("reward item widget: {} has no RewardItemUI on its root", RewardItemUITemplate->FileName());
        // The copy is already in the world, so it has to be destroyed when it can't be used.
        Owner().GetWorld().Destroy(**copy);
        return;
    }
    widget->SetRewardItemData(std::move(record));
    widget->Show();
    m_RewardItemUIs.push_back(widget);
    LayOutRewardItemUIs();
    // Installed after Show, whose first count would otherwise run the callback for a record
    // already out of time while the widget is still being added. Such a widget leaves at the next
    // tick instead.
    widget->OnOverCallback = [this, widget] { RemoveRewardItemUI(*widget); };
}

void RewardOffers::EndRewardItemUI(const RewardItemData& record) {
    // Matches by address, so the caller must pass the very record the widget was given, not a
    // copy.
    auto it = std::find_if(m_RewardItemUIs.begin(), m_RewardItemUIs.end(),
                           [&record](const RewardItemUI* widget) { return widget->RewardItemData().get() == &record; });
    if (it != m_RewardItemUIs.end())
        RemoveRewardItemUI(**it);
}

bool RewardOffers::RemoveRewardItemUI(RewardItemUI& widget) {
    auto it = std::find(m_RewardItemUIs.begin(), m_RewardItemUIs.end(), &widget);
    if (it == m_RewardItemUIs.end())
        return false;
    // Taken off before Dismiss: the shrink lasts half a second, and in that time neither ticks nor
    // layout should reach the widget. Those below it move up at once.
    m_RewardItemUIs.erase(it);
    widget.Dismiss();
    LayOutRewardItemUIs();
    return true;
}

void RewardOffers::LayOutRewardItemUIs() {
    // Widget 0 sits at y 0, widget 1 at -112 and widget 2 at -224.
    for (size_t i = 0; i < m_RewardItemUIs.size(); ++i)
        if (RectTransform* rect = RectTransform::Of(m_RewardItemUIs[i]->Owner()))
            rect->SetAnchoredPosition({0.0f, -RewardItemUISpacing * static_cast<float>(i)});
}

void RewardOffers::UpdateRewardItemUICountdown() {
    const float now = Now();
    // The field holds the time of the last tick, not a length: after a tick at 12.0, a step at
    // 12.9 returns and one at 13.0 counts.
    if (now - RewardItemUICountdownInterval < 1.0f)
        return;
    RewardItemUICountdownInterval = now;
    // Runs from the end because a count may remove its own widget, and those that then shift down
    // have already been visited. The size test covers a callback that removes more than one.
    for (size_t i = m_RewardItemUIs.size(); i-- > 0;)
        if (i < m_RewardItemUIs.size())
            m_RewardItemUIs[i]->UpdateCountDown();
}

} // namespace hh::game
