#include "game/ui/UIMainForm.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/common/GameEntry.h"
#include "game/data/PlayerData.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"
#include "services/ui/SettingManager.h"

namespace hh::game {

void UIMainForm::SetCurrentLevel(int32_t level) {
    if (m_LevelText)
        m_LevelText->SetText(fmt::format("LEVEL {}", int64_t{level} + 1));
}

void UIMainForm::OnInit(const fw::UserData& userData) {
    UGuiForm::OnInit(userData);
    InputAxes* axes = GameEntry::Input();
    if (Joystick* joystick = axes ? Owner().GetComponentInChildren<Joystick>(true) : nullptr)
        axes->Register(JoystickName, *joystick);
}

void UIMainForm::OnOpen(const fw::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_TrainCooldown.Kill();
    m_TrainCooldownMask = 0.0f;
    m_PartnerPanelShown = false;
    ShowWorkoutUI = false;
    ShowBatteryUpgradeUI = false;
    PowerUpRewardItem.reset();
    m_ReleaseGroups.clear();
    m_PowerFlyUps = m_StrengthFlyUps = m_TooHeavyTips = 0;
    m_ShownPower = 0;
    // The previous level's player and records are gone; the new ones arrive as the level is built.
    PlayerData.reset();
    BatteryData.reset();
    LevelData.reset();
    m_Partners.clear();
    OnClickSummon = nullptr;
    OnClickRelease = nullptr;
    OnClickTrain = nullptr;
    OnClickBatteryUpgrade = nullptr;
    OnRandomReward = nullptr;
    OnPickUpReward = nullptr;
    OnClickPartnerUpgrade = nullptr;
    OnClickPartnerUnlock = nullptr;
    OnClickPartnerReward = nullptr;
    OnClickNextLevel = nullptr;
}

void UIMainForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // At shutdown the tween manager may be gone already (it goes before the world holding the forms).
    if (!isShutdown)
        m_TrainCooldown.Kill();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIMainForm::OnTrainButtonClicked() {
    if (!OnClickTrain || !PlayerData || !PlayerData->WorkoutReady())
        return;
    OnClickTrain();
    TweenManager* tweens = GameEntry::Tweens();
    if (!tweens) {
        PlayerData->SetWorkoutReady(true);
        return;
    }
    // The cooldown, not the repetition's animation, makes the player ready for the next tap.
    m_TrainCooldown.Kill();
    m_TrainCooldownMask = 1.0f;
    std::weak_ptr<game::PlayerData> record = PlayerData;
    m_TrainCooldown = tweens->To(&m_TrainCooldownMask, 0.0f, PlayerData->WorkoutCooldown())
                          .SetEase(Ease::Linear)
                          .OnComplete([record] {
                              if (auto ready = record.lock())
                                  ready->SetWorkoutReady(true);
                          });
}

void UIMainForm::OnReleaseButtonClicked(int index) {
    if (OnClickRelease)
        OnClickRelease(index);
}

void UIMainForm::OnNextLevelButtonClicked() {
    if (OnClickNextLevel)
        OnClickNextLevel();
}

void UIMainForm::OnSettingsClicked() {
    if (services::QuorvelManager* publisher = services::QuorvelManager::instance; publisher && publisher->settingManager)
        publisher->settingManager->Show();
}

void UIMainForm::OnBatteryUpgradeButtonClicked() {
    if (OnClickBatteryUpgrade)
        OnClickBatteryUpgrade();
}

void UIMainForm::OnUnlockButtonClicked(int partnerIndex) {
    if (OnClickPartnerUnlock)
        OnClickPartnerUnlock(partnerIndex);
}

void UIMainForm::OnUpgradeButtonClicked(int partnerIndex) {
    if (OnClickPartnerUpgrade)
        OnClickPartnerUpgrade(partnerIndex);
}

void UIMainForm::OnPickUpRewardClicked() {
    services::QuorvelManager* publisher = services::QuorvelManager::instance;
    services::AdsManager* ads = publisher ? publisher->adsManager : nullptr;
    if (!ads || !ads->IsRewardedAdReady() || !PowerUpRewardItem)
        return;
    // The item is taken at the press: the player may step off it while the advertisement plays.
    std::shared_ptr<RewardItemData> item = PowerUpRewardItem;
    ads->ShowRewarded([this, item](bool rewarded) {
        if (rewarded && OnPickUpReward)
            OnPickUpReward(item);
    });
}

void UIMainForm::ShowGetPowerUI(const glm::vec3& /*worldPosition*/, int64_t /*value*/) { ++m_PowerFlyUps; }

void UIMainForm::ShowGetStrengthUI(const glm::vec3& /*worldPosition*/, int /*value*/, float /*delay*/) {
    ++m_StrengthFlyUps;
}

void UIMainForm::UpdatePowerUI() { m_ShownPower = PlayerData ? PlayerData->Power() : 0; }

void UIMainForm::ShowTooHeavyTip(const glm::vec3& /*worldPosition*/) { ++m_TooHeavyTips; }

} // namespace hh::game
