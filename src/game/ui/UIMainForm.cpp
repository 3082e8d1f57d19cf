#include "game/ui/UIMainForm.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/BatteryData.h"
#include "game/data/CommonComponent.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/UserGameDataComponent.h"
#include "game/ui/MainFormLabels.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"
#include "services/ui/SettingManager.h"

namespace hh::game {

void UIMainForm::SetCurrentLevel(int32_t level) {
    m_CurrentLevel = level;
    if (m_Widgets.m_LevelText)
        m_Widgets.m_LevelText->SetText(GameText("LEVEL {0}", int64_t{level} + 1));
}

void UIMainForm::OnUpdate(float elapsed, float realElapsed) {
    UGuiForm::OnUpdate(elapsed, realElapsed);
    // Texts written from the dictionary with numbers in them are written again in a new language at once.
    const fw::LocalizationManager* localization = GameEntry::Localization();
    const uint64_t language = localization ? localization->Generation() : 0;
    if (language == m_LanguageGeneration)
        return;
    m_LanguageGeneration = language;
    m_ShownSaveProblem.reset(); // the note is written again in the new language at the next refresh
    if (m_CurrentLevel)
        SetCurrentLevel(*m_CurrentLevel);
    if (!m_ReleaseGroups.empty())
        UpdateReleaseUI(m_ReleaseGroups);
}

void UIMainForm::OnInit(const fw::UserData& userData) {
    // Before the base init, so the parts' labels are localised with the form's.
    HostRewardParts();
    UGuiForm::OnInit(userData);
    InputAxes* axes = GameEntry::Input();
    if (Joystick* joystick = axes ? Owner().GetComponentInChildren<Joystick>(true) : nullptr)
        axes->Register(JoystickName, *joystick);
    m_ReleaseButtons.clear();
}

void UIMainForm::OnOpen(const fw::UserData& userData) {
    UGuiForm::OnOpen(userData);
    KillTweens();
    m_TrainCooldownMask = 0.0f;
    // Nothing of the level before stays: no moment, no bubble until this level places it.
    m_LevelCompleteShown = false;
    SetActive(m_Widgets.MomentPanel, false);
    if (m_Widgets.m_NextLevelText)
        SetActive(m_Widgets.m_NextLevelText->Owner().Parent(), false);
    ShowParterUI(false);
    ShowWorkoutUI = false;
    ShowBatteryUpgradeUI = false;
    ShowNextLevelUI = false;
    PowerUpRewardItem.reset();
    UpdateReleaseUI({});
    m_PowerFlyUps = m_TooHeavyTips = 0;
    // The previous level's player and records are gone; the new ones arrive as the level is built.
    PlayerData.reset();
    BatteryData.reset();
    LevelData.reset();
    GuideHintTargets.reset();
    WorldLabelSpots.clear();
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

    m_ShownPower = SavedPower(PlayerData.get());
    if (m_Widgets.PowerText)
        m_Widgets.PowerText->SetText(CommonComponent::FormatGameNumberString(m_ShownPower));
    UpdateStrengthUI();
    Refresh();
}

void UIMainForm::OnClose(bool isShutdown, const fw::UserData& userData) {
    // At shutdown the tween manager may be gone already (it goes before the world holding the forms).
    if (!isShutdown)
        KillTweens();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIMainForm::KillTweens() {
    m_TrainCooldown.Kill();
    m_PowerRoll.Kill();
    m_StrengthBarSlide.Kill();
    m_StrengthBarFill.Kill();
    m_StrengthBarFace.Kill();
    m_HeavyTipSeq.Kill();
    // A killed flight never reaches the arrival step that destroys its object, so the object is
    // destroyed here. DestroyFlyUp is not used because it erases from m_FlyUps, which would break
    // this loop.
    for (auto& [effect, animation] : m_FlyUps) {
        animation.Kill();
        Owner().GetWorld().Destroy(*effect);
    }
    m_FlyUps.clear();
}

void UIMainForm::FixedUpdate() {
    if (!Available())
        return;
    Refresh();
    // Runs after Refresh, which may just have dropped the power-up in favour of the workout or
    // battery button; the offers then learn of it in the same step.
    SyncRewardOffers();
}

void UIMainForm::Refresh() {
    PlaceReleaseButtons(); // the screen may have changed size since they were placed
    PlaceStrengthBar();
    UpdateWorkoutUI();
    UpdateBatteryUpgradeUI();
    if (!m_LevelCompleteShown)
        UpdateNextLevelUI();
    // Walking into the open zone is not the only way on: the dialog offers the same step while the level is won.
    ShowNextLevelUI = !m_LevelCompleteShown && PlayerData && PlayerData->NextLevelAvailable();
    UpdateNextLevelDialog();
    UpdateGuideHint();
    UpdateSaveProblemNote();
}

void UIMainForm::UpdateSaveProblemNote() {
    Text* note = m_Widgets.SaveProblemNote;
    if (!note)
        return;
    const UserGameDataComponent* progress = GameEntry::UserGameData();
    const std::optional<SaveProblem> problem = progress ? progress->Problem() : std::nullopt;
    SetActive(&note->Owner(), problem.has_value());
    if (!problem || problem == m_ShownSaveProblem)
        return;
    m_ShownSaveProblem = problem;
    const std::string_view key = *problem == SaveProblem::DiskFull ? SaveProblemDiskFullKey : SaveProblemKey;
    const fw::LocalizationManager* localization = GameEntry::Localization();
    note->SetText(localization ? localization->GetString(key) : std::string(key));
}

void UIMainForm::UpdateNextLevelDialog() { SetActive(m_Widgets.m_NextLevelDialog, ShowNextLevelUI); }

void UIMainForm::UpdateWorkoutUI() {
    GameObject* enabled = m_Widgets.m_TrainButton;
    GameObject* disabled = m_Widgets.m_TrainButtonDisabled;
    const bool offered = ShowWorkoutUI && PlayerData;
    // The leave button also needs its slot filled, so it is not offered when a press would do
    // nothing.
    if (m_Widgets.m_LeaveTrainButton)
        m_Widgets.m_LeaveTrainButton->SetActive(offered && OnClickLeaveTrain);
    if (!offered) {
        ShowVariant(enabled, disabled, std::nullopt);
        return;
    }
    // The watch-ad button never shows over the workout panel.
    PowerUpRewardItem.reset();
    const int64_t need = PlayerData->NextLevelPower();
    // Reaching the price exactly is enough: with a need of 500, a Power of 500 picks the enabled
    // variant and 499 the disabled one.
    ShowVariant(enabled, disabled, PlayerData->Power() >= need);
    // During a cooldown the tween owns the mask, so it is left alone here. Once ready, both
    // variants get the price, and a switch between them shows the same number.
    if (PlayerData->WorkoutReady()) {
        const std::string price = CommonComponent::FormatGameNumberString(need);
        SetChildLabel(enabled, "NeedPower", price);
        SetChildLabel(disabled, "NeedPower", price);
        const RectTransform* mask = m_Widgets.m_TrainButtonCooldownMask;
        // The field and the widget can disagree: OnOpen zeroes only the field, so a mask left at a
        // scale of 0.4 by a killed cooldown is caught by the second test.
        if (m_TrainCooldownMask != 0.0f || (mask && mask->GetTransform().LocalScale().y != 0.0f))
            SetCooldownMask(0.0f);
    }
    if (Button* button = enabled ? enabled->GetComponent<Button>() : nullptr)
        button->SetInteractable(PlayerData->WorkoutReady());
}

// Keeps the field, which the cooldown tween reads as its current value, in step with the widget's
// vertical scale. The field changes even without a mask widget, so the cooldown does not depend on
// one.
void UIMainForm::SetCooldownMask(float height) {
    m_TrainCooldownMask = height;
    if (RectTransform* mask = m_Widgets.m_TrainButtonCooldownMask)
        mask->GetTransform().SetLocalScale({1.0f, height, 1.0f});
}

void UIMainForm::OnTrainButtonClicked() {
    if (!OnClickTrain || !PlayerData || !PlayerData->WorkoutReady())
        return;
    OnClickTrain();
    TweenManager* tweens = GameEntry::Tweens();
    // With no tween manager there is no cooldown whose end could make the record ready, so that
    // happens at once.
    if (!tweens) {
        PlayerData->SetWorkoutReady(true);
        return;
    }
    // The cooldown, not the repetition's animation, makes the player ready for the next tap.
    m_TrainCooldown.Kill();
    // Must be full before the tween is made, because the tween starts from what its getter reads.
    // From 1 it falls linearly, standing at 0.5 after half of WorkoutCooldown.
    SetCooldownMask(1.0f);
    // Weak, so a pending cooldown does not keep an old record alive. The completion reaches the
    // record of this press, not one put into PlayerData later.
    std::weak_ptr<game::PlayerData> record = PlayerData;
    m_TrainCooldown = tweens->To<float>([this] { return m_TrainCooldownMask; },
                                        [this](float height) { SetCooldownMask(height); }, 0.0f,
                                        PlayerData->WorkoutCooldown())
                          .SetEase(Ease::Linear)
                          .OnComplete([record] {
                              if (auto ready = record.lock())
                                  ready->SetWorkoutReady(true);
                          });
}

void UIMainForm::OnLeaveTrainButtonClicked() {
    if (OnClickLeaveTrain)
        OnClickLeaveTrain();
}

void UIMainForm::UpdateBatteryUpgradeUI() {
    GameObject* enabled = m_Widgets.m_BatteryUpgradeButton;
    GameObject* disabled = m_Widgets.m_BatteryUpgradeButtonDisabled;
    if (!ShowBatteryUpgradeUI || !BatteryData || !PlayerData) {
        ShowVariant(enabled, disabled, std::nullopt);
        return;
    }
    PowerUpRewardItem.reset();
    const int64_t need = BatteryData->NextLevelPower();
    const bool affordable = PlayerData->Power() >= need;
    ShowVariant(enabled, disabled, affordable);
    // Labels just the variant being shown; the other gets its price when a change in Power brings
    // it up, since this runs on each refresh.
    SetChildLabel(affordable ? enabled : disabled, "NeedPower", CommonComponent::FormatGameNumberString(need));
}

void UIMainForm::UpdateNextLevelUI() {
    if (!LevelData || !m_Widgets.m_NextLevelText)
        return;
    GameObject* bubble = m_Widgets.m_NextLevelText->Owner().Parent();
    if (!bubble)
        return;
    const std::optional<glm::vec2> place = PlaceOnForm(NextLevelWorldPosition);
    if (!place)
        return;
    glm::vec2 at = *place;
    // The bubble follows its zone but stays on screen and under the top bar, so it never covers the counters, and
    // it moves off the controls shown now (the power-up chips, the random reward, the release buttons, ...).
    const RectTransform* formRect = RectTransform::Of(Owner());
    const RectTransform* bubbleRect = RectTransform::Of(*bubble);
    if (formRect && bubbleRect) {
        const UiRect area = formRect->Rect();
        const glm::vec2 half = bubbleRect->Size() * 0.5f;
        const glm::vec2 low = area.min + half;
        const glm::vec2 high = area.Max() - half - glm::vec2(0.0f, NextLevelBubbleTopMargin);
        if (low.x <= high.x && low.y <= high.y)
            at = ClearOfControls(glm::clamp(at, low, high), half, low, high);
    }
    bubble->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    // The template keeps the bubble hidden until it has a place over its zone.
    SetActive(bubble, true);
    if (!PlayerData)
        return;
    m_Widgets.m_NextLevelText->SetText(fmt::format("{}/{}", PlayerData->Strength(), LevelData->NextLevelRequired()));
    const glm::vec4& colour =
        PlayerData->NextLevelAvailable() ? m_Widgets.m_LevelTextColorOK : m_Widgets.m_LevelTextColorDefault;
    m_Widgets.m_NextLevelText->SetColor(colour);
    if (Text* caption = FindChildLabel(*bubble, "Title")) {
        // Over its pad, which has its own name, the bubble says what the pad needs while it is shut.
        caption->SetText(PlayerData->NextLevelAvailable()
                             ? GameText("NEXT LEVEL")
                             : GameText("Reach {0} strength", LevelData->NextLevelRequired()));
        caption->SetColor(colour);
    }
}



void UIMainForm::OnReleaseButtonClicked(int index) {
    // Calling an empty std::function throws, so the slot is tested first, as in the other
    // forwarding handlers.
    if (OnClickRelease)
        OnClickRelease(index);
}

void UIMainForm::OnNextLevelButtonClicked() {
    if (OnClickNextLevel)
        OnClickNextLevel();
}

void UIMainForm::OnSettingsClicked() {
    if (services::QuorvelManager* publisher = services::QuorvelManager::instance();
        publisher && publisher->settingManager)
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


} // namespace hh::game
