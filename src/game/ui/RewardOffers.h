#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/RectTransformUtility.h"

namespace hh {
class GameObject;
}

namespace hh::game {

class NoRewardTip;
class PowerUpButton;
class RandomRewardUI;
class RewardItemData;
class RewardItemUI;
class RewardedAds;

/// The main form's rewarded offers: the watch-ad button over the power-up the player stands on, the random reward
/// popup, the partner reward, and the countdowns of taken power-ups. A reward is granted only when a rewarded ad's
/// callback reports it earned, once per ad, and while one ad is open no other offer starts another.
class RewardOffers : public Behaviour {
public:
    /// Seconds of game time between the popup's dismissal and its next showing.
    static constexpr float RandomRewardWait = 20.0f;
    /// The watch-ad button sits this far from the power-up, in world units.
    static constexpr glm::vec3 WatchAdOffset{0.0f, 0.0f, -4.0f};
    /// Countdown widgets stack down from the group's top-left corner, this far apart.
    static constexpr float RewardItemUISpacing = 112.0f;

    PowerUpButton* m_WatchAdButton = nullptr;
    RandomRewardUI* m_RandomRewardUI = nullptr;
    /// Says that the reward needs the whole card when one is closed early; may be null.
    NoRewardTip* m_NoRewardTip = nullptr;
    GameObject* RewardItemUIGroup = nullptr;
    std::optional<ObjectTemplate> RewardItemUITemplate;

    /// The power-up the player stands on (its record carries its place); none, or one whose entity is no longer
    /// shown, hides the watch-ad button.
    std::shared_ptr<RewardItemData> PowerUpRewardItem;
    float RewardItemUICountdownInterval = 0.0f;
    float RandomRewardTimer = -10.0f;

    // Slots the main form installs; each runs only after an earned rewarded ad.
    std::function<void(std::shared_ptr<RewardItemData>)> OnPickUpReward;
    std::function<void()> OnRandomReward;
    std::function<void(int partnerIndex)> OnClickPartnerReward;

    /// The ads manager the offers show ads through; none makes every offer "not ready". Must outlive this.
    void SetRewardedAds(RewardedAds* ads) { m_Ads = ads; }
    /// Projects world positions to the screen (the scene's main camera); without it the button stays where it is.
    void SetWorldToScreen(WorldToScreen worldToScreen) { m_WorldToScreen = std::move(worldToScreen); }

    /// The watch-ad button over the power-up on offer, with its kind's title and icon and its labels.
    void UpdatePowerUpAdUI();
    /// Claim control: without a ready ad the ad-loading tip; else an ad whose earned reward is the power-up current
    /// at the press.
    void OnPickUpRewardClicked();
    /// Dismiss control: hides the power-up's entity, if it is still shown, and forgets it.
    void OnMissRewardClicked();
    /// Shows the popup once RandomRewardWait seconds have passed since it was last dismissed.
    void UpdateRandomRewardUI();
    void OnRandomRewardClicked();
    void RemoveRandomRewardUI();
    void OnPartnerRewardClicked(int partnerIndex);
    /// A countdown widget for the record, unless one shows that very record already.
    void ShowRewardItemUI(std::shared_ptr<RewardItemData> record);
    /// Dismisses the widget counting the record down, if one does (a power-up replaced before its end).
    void EndRewardItemUI(const RewardItemData& record);
    /// Once a second of game time, every widget counts (a widget may remove itself on the way).
    void UpdateRewardItemUICountdown();

    const std::vector<RewardItemUI*>& RewardItemUIs() const { return m_RewardItemUIs; }
    /// A rewarded ad is open: shown, and neither closed nor failed to display.
    bool IsAdOpen() const;

protected:
    /// Takes the widget off the list and lets it shrink away; false when it is not on the list.
    bool RemoveRewardItemUI(RewardItemUI& widget);
    /// Wires the claim, dismiss and popup controls.
    void Awake() override;
    /// The watch-ad button, the popup and the countdowns, every fixed step.
    void FixedUpdate() override;

private:
    /// Shows a rewarded ad when one is ready and no other is open; `earned` runs once if it is earned, and an ad
    /// closed before its end shows the no-reward tip instead.
    bool ShowRewarded(std::function<void()> earned);
    /// Stacks the live widgets in list order.
    void LayOutRewardItemUIs();
    float Now() const;

    RewardedAds* m_Ads = nullptr;
    WorldToScreen m_WorldToScreen;
    std::vector<RewardItemUI*> m_RewardItemUIs;
    /// Ad callbacks hold this weakly: one arriving after the offers are gone does nothing.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace hh::game
