#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/CallbackSlot.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRect.h"
#include "game/data/SaveRetry.h"
#include "game/ui/MainFormWidgets.h"
#include "game/ui/RewardedAds.h"
#include "game/ui/UGuiForm.h"

namespace hh {
class GameObject;
class RectTransform;
class Text;
} // namespace hh

namespace hh::game {

class BatteryData;
class LevelData;
class PartnerData;
class PartnerForm;
class PlayerData;
class RewardItemData;
class RewardOffers;

/// The in-game screen. It holds no game rules: it shows the records the player and the game mode hand it, animates
/// gains, and forwards presses to the callback slots the player installs.
class UIMainForm : public UGuiForm {
public:
    /// What the form needs of one dragged group: the first weight's name, the group's size and its total mass.
    struct ReleaseGroup {
        std::string Name;
        int Count = 0;
        int64_t Mass = 0;
    };

    /// Anchored x of the carry bar slid in and out.
    static constexpr float StrengthBarShownX = 120.0f;
    static constexpr float StrengthBarHiddenX = -800.0f;
    /// The next-level bubble keeps this far below the form's top edge (the top bar and the level caption).
    static constexpr float NextLevelBubbleTopMargin = 250.0f;
    /// Height of the carry bar's fill.
    static constexpr float StrengthBarHeight = 90.0f;
    /// Dictionary keys of the note shown while the progress cannot be saved (the disk is full, or another failure).
    static constexpr std::string_view SaveProblemDiskFullKey = "Progress can't be saved: disk full";
    static constexpr std::string_view SaveProblemKey = "Progress can't be saved";

    /// The controls the template links; the form only reads and writes them.
    MainFormWidgets& Widgets() { return m_Widgets; }
    const MainFormWidgets& Widgets() const { return m_Widgets; }
    /// The label the level caption goes to.
    Text* LevelText() const { return m_Widgets.m_LevelText; }

    /// Shows "LEVEL " and level + 1 (the saved level is 0-based), in the current language.
    void SetCurrentLevel(int32_t level);

    // Records, set by the player (its own) and the game mode (the rest); only read here.
    std::shared_ptr<game::PlayerData> PlayerData;
    std::shared_ptr<game::BatteryData> BatteryData;
    std::shared_ptr<game::LevelData> LevelData;
    /// World anchor of the next-level bubble.
    glm::vec3 NextLevelWorldPosition{0.0f};
    /// Where the guide's hand points in the first minutes, set by the game mode: the first weight area, the finish
    /// line and the player's workout pad. The train button takes over from the pad while it shows.
    struct GuideTargets {
        glm::vec3 Pull{0.0f};
        glm::vec3 FinishLine{0.0f};
        glm::vec3 Workout{0.0f};
    };
    std::optional<GuideTargets> GuideHintTargets;
    /// A text floating in the world that the form's floating labels keep off: centred on Anchor, HalfSize metres
    /// across along the world's x and y.
    struct WorldLabelSpot {
        glm::vec3 Anchor{0.0f};
        glm::vec2 HalfSize{0.0f};
    };
    /// The world's labels as they stand now (the pads' names and hints, the weight areas' needs); the game mode
    /// refreshes them every frame.
    std::vector<WorldLabelSpot> WorldLabelSpots;
    /// Where a world label spot lies on the form; none when it cannot be placed.
    std::optional<UiRect> PlaceWorldLabel(const WorldLabelSpot& spot) const;
    /// The finish line's banner, set by the game mode every frame: the carry bar steps off it, so the goal of what
    /// is carried stays in view.
    std::optional<WorldLabelSpot> FinishBanner;
    /// Moves the carry bar, while it shows, up or down from its place off the finish banner and the controls shown.
    void PlaceStrengthBar();
    /// The partners' records, by partner index, for the partner panels.
    void SetPartners(std::vector<std::shared_ptr<PartnerData>> partners);
    const std::vector<std::shared_ptr<PartnerData>>& Partners() const { return m_Partners; }

    // Callback slots the player installs (connected for as long as it is shown); an empty slot makes its press do
    // nothing.
    CallbackSlot<void(int32_t weightTypeId)> OnClickSummon;
    CallbackSlot<void(int groupIndex)> OnClickRelease;
    CallbackSlot<void()> OnClickTrain;
    CallbackSlot<void()> OnClickLeaveTrain;
    CallbackSlot<void()> OnClickBatteryUpgrade;
    CallbackSlot<void()> OnRandomReward;
    CallbackSlot<void(std::shared_ptr<RewardItemData>)> OnPickUpReward;
    CallbackSlot<void(int partnerIndex)> OnClickPartnerUpgrade;
    CallbackSlot<void(int partnerIndex)> OnClickPartnerUnlock;
    CallbackSlot<void(int partnerIndex)> OnClickPartnerReward;
    CallbackSlot<void()> OnClickNextLevel;

    // What the player's zones switch on and off.
    /// The player stands in its workout zone: the train button is offered.
    bool ShowWorkoutUI = false;
    /// The player stands in the battery zone of a battery it owns: the upgrade button is offered.
    bool ShowBatteryUpgradeUI = false;
    /// The power-up the player stands on, offered behind an advertisement; null for none.
    std::shared_ptr<RewardItemData> PowerUpRewardItem;
    /// Wanted visibility of the next-level dialog; each fixed step sets it from the player's record (the next level
    /// is open).
    bool ShowNextLevelUI = false;
    /// Opens (true) or closes the partner panels; the player calls it from the partners' workout zone.
    void ShowParterUI(bool show);
    bool PartnerPanelShown() const { return m_PartnerPanelShown; }

    /// Builds the reward widgets and the partner panels (their own layouts) into the form and wires them to the slots;
    /// the form's init calls it before the labels are localised.
    void HostRewardParts();
    /// The rewarded ads the reward buttons show; none (the default) takes the publisher layer's ads manager.
    void SetRewardedAds(RewardedAds* ads) { m_InjectedAds = ads; }
    /// The reward widgets and the partner panels the form hosts; null when their layouts are not there.
    RewardOffers* Offers() const { return m_RewardOffers; }
    game::PartnerForm* PartnerPanels() const { return m_PartnerForm; }
    /// The partner form's close control: the panels hide until the player walks into the zone again.
    void OnClosePartnerFormClicked();
    /// A partner panel's advertisement button: the reward comes only with an earned rewarded ad.
    void OnPartnerRewardClicked(int partnerIndex);
    /// The watch-ad button's dismiss control: the power-up goes.
    void OnMissRewardClicked();
    /// The random reward popup: after an earned rewarded ad the player's random reward, and the popup goes.
    void OnRandomRewardClicked();

    /// Projects world positions to the UI screen; without one the scene's main camera does. Tests pass their own.
    void SetWorldToScreen(WorldToScreen worldToScreen) { m_WorldToScreen = std::move(worldToScreen); }

    /// One fixed step of the screen: train button, battery button, next-level bubble, the next-level dialog while
    /// the player's record has the next level open, and the note while the progress cannot be saved.
    void Refresh();
    /// Shows the note that the progress cannot be saved while the progress service says so, hides it after.
    void UpdateSaveProblemNote();
    /// Shows the train button's variant for the player's power, its cost and whether a tap is taken now.
    void UpdateWorkoutUI();
    /// The train button: while the player's record says it is ready, asks the player for a repetition and runs the
    /// cooldown (WorkoutCooldown seconds of game time) whose end makes the record ready again. Nothing otherwise.
    void OnTrainButtonClicked();
    /// The train button's cooldown is running.
    bool TrainCooldownRunning() const { return m_TrainCooldown.IsActive(); }
    void OnLeaveTrainButtonClicked();
    /// Shows the upgrade button's variant for the battery's next price, while the player stands at its battery.
    void UpdateBatteryUpgradeUI();
    /// The hand hint of the guide's first steps: over the first weight area (step 0 and 1, nothing dragged), the
    /// finish line (a weight dragged), then the workout pad, or the train button once it shows (step 2). Hidden in
    /// later steps, while a moment shows and without targets.
    void UpdateGuideHint();
    /// What the hand points at now, in the form's local space; none while it is hidden.
    std::optional<glm::vec2> GuideHintPoint() const { return m_GuideHintPoint; }
    /// Moves the next-level bubble over the zone and shows strength against what the next level needs.
    void UpdateNextLevelUI();
    /// The next-level dialog shows exactly while ShowNextLevelUI is true.
    void UpdateNextLevelDialog();

    /// The dragged groups changed: one release button per group, in group order, and the carry bar.
    void UpdateReleaseUI(std::vector<ReleaseGroup> groups);
    const std::vector<ReleaseGroup>& ReleaseGroups() const { return m_ReleaseGroups; }
    /// The release buttons, entry i for group i.
    const std::vector<GameObject*>& ReleaseButtons() const { return m_ReleaseButtons; }
    /// Load band the carry bar shows: 0 below half the capacity, 1 below 80 %, else 2.
    int StrengthBarStatus() const { return m_StrengthBarStatus; }
    bool StrengthBarShown() const { return m_ShowStrengthBarUI; }
    /// A release button was pressed: the slot gets the group's index.
    void OnReleaseButtonClicked(int index);
    /// The next-level button was pressed.
    void OnNextLevelButtonClicked();
    /// The settings button: opens the publisher layer's settings window.
    void OnSettingsClicked();
    /// The battery upgrade button.
    void OnBatteryUpgradeButtonClicked();
    /// A partner panel's unlock and upgrade buttons, with the panel's partner index.
    void OnUnlockButtonClicked(int partnerIndex);
    void OnUpgradeButtonClicked(int partnerIndex);
    /// The watch-ad button's claim: when a rewarded advertisement is ready, shows it and, once it reports the
    /// reward earned, hands the item current at the press to the player. A skipped or failed ad grants nothing.
    void OnPickUpRewardClicked();

    /// Power earned at a world position (0: a bare token); the fly-up travels to the power counter.
    void ShowGetPowerUI(const glm::vec3& worldPosition, int64_t value);
    /// Strength gained at a world position, flying up after `delay` seconds.
    void ShowGetStrengthUI(const glm::vec3& worldPosition, int value, float delay);
    /// The power counter rolls to the saved Power.
    void UpdatePowerUI();
    /// The strength counter shows the saved Strength.
    void UpdateStrengthUI();
    /// Why a touched weight stays where it lies.
    enum class TooHeavyReason {
        TooHeavy, ///< the weight alone is more than the player can drag
        Full,     ///< it would fit an empty load: delivering what is dragged makes room
    };
    /// The weight at the world position stays where it lies: a short tip rises over it and says why.
    void ShowTooHeavyTip(const glm::vec3& worldPosition, TooHeavyReason reason = TooHeavyReason::TooHeavy);
    /// "Welcome back!": what the partners earned while the game was closed (already paid), and for how long; its
    /// button closes it.
    void ShowWelcomeBack(int64_t seconds, int64_t power);
    /// "LEVEL n COMPLETE!" for the finished level (0-based) with the strength reached and what the next level asks.
    /// The next-level bubble and dialog stay away while it shows: they belong to the level being left.
    void ShowLevelComplete(int32_t level, int64_t strength, int64_t nextRequired);
    /// The moment goes; the next-level bubble comes back.
    void HideMoment();
    /// The moment's button.
    void OnMomentButtonClicked() { HideMoment(); }
    bool MomentShown() const;
    /// "2h 0m", "5m 30s", "45s".
    static std::string FormatDuration(int64_t seconds);

    /// Fly-ups and tips asked for since the form opened.
    int PowerFlyUps() const { return m_PowerFlyUps; }
    int TooHeavyTips() const { return m_TooHeavyTips; }
    /// Fly-ups on screen now.
    int LiveFlyUps() const { return static_cast<int>(m_FlyUps.size()); }
    /// The fly-up started i-th among those on screen now.
    GameObject* LiveFlyUp(int i) const { return m_FlyUps.at(static_cast<size_t>(i)).first; }
    /// The Power the counter rolls to (the saved value at the last refresh).
    int64_t ShownPower() const { return m_ShownPower; }

    /// Name under which the form's on-screen stick is registered in GameEntry::Input().
    static constexpr const char* JoystickName = "Joystick";

protected:
    /// Registers the form's on-screen stick (a Joystick among its children), which steers the player.
    void OnInit(const fw::UserData& userData) override;
    /// A new level: no records, no slots, nothing offered, no cooldown; the counters show the save.
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;
    void FixedUpdate() override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    GameObject* GetOrCreateOneReleaseButton(int index);
    /// Puts the release buttons in columns down the group, as many rows as it is tall now.
    void PlaceReleaseButtons();
    void ShowStrengthBar(bool isShow);
    void UpdateStrengthBarValue();
    /// A fly-up from the template at the world position, heading for the panel; null when it cannot be placed.
    GameObject* CreateFlyUp(const std::optional<ObjectTemplate>& effectTemplate, const glm::vec3& worldPosition);
    void LaunchFlyUp(GameObject& effect, float delay, const RectTransform* target, bool power);
    /// Where the UI screen shows the world position (top-left origin, y down); none behind the camera or without one.
    std::optional<glm::vec2> WorldToUiScreen(const glm::vec3& worldPosition) const;
    /// The world position as a local point of the form's rectangle; none when it cannot be placed.
    std::optional<glm::vec2> PlaceOnForm(const glm::vec3& worldPosition) const;
    void DestroyFlyUp(GameObject& effect);
    void KillTweens();
    /// Hands the offers what the form knows now: the power-up stood on and the ads to show.
    void SyncRewardOffers();
    RewardedAds* CurrentRewardedAds();
    /// The rectangles, in the form's space, of the controls shown now and of the world's labels, which a floating
    /// label must keep off.
    std::vector<UiRect> ShownControls(const GameObject* except = nullptr, bool worldLabels = true) const;
    /// The nearest point to `at` within [low, high] where a box of half size `half` covers none of the shown
    /// controls; `at` itself when there is none near.
    glm::vec2 ClearOfControls(glm::vec2 at, glm::vec2 half, glm::vec2 low, glm::vec2 high) const;
    /// The cooldown mask's height over the train button, 1 full to 0 gone.
    void SetCooldownMask(float height);

    MainFormWidgets m_Widgets;
    RewardOffers* m_RewardOffers = nullptr;
    game::PartnerForm* m_PartnerForm = nullptr;
    RewardedAds* m_InjectedAds = nullptr;
    std::unique_ptr<RewardedAds> m_PublisherAds;
    const void* m_PublisherAdsFor = nullptr;
    /// The power-up last handed to the offers; when they drop it (dismissed, claimed), the form drops it too.
    std::shared_ptr<RewardItemData> m_OfferedItem;
    WorldToScreen m_WorldToScreen;
    std::vector<std::shared_ptr<PartnerData>> m_Partners;
    std::vector<ReleaseGroup> m_ReleaseGroups;
    std::vector<GameObject*> m_ReleaseButtons;
    /// Where the template puts a release button: the first button's place.
    glm::vec2 m_ReleaseButtonOrigin{0.0f};
    bool m_PartnerPanelShown = false;
    /// The level is complete: its bubble and dialog stay away until the next level's form opens.
    bool m_LevelCompleteShown = false;
    std::optional<glm::vec2> m_GuideHintPoint;
    bool m_ShowStrengthBarUI = false;
    /// The carry bar's authored anchored y, its place when nothing is in the way.
    std::optional<float> m_StrengthBarRestY;
    int m_StrengthBarStatus = 0;
    /// Width of the fill at a full load, canvas units.
    float m_StrengthBarLength = 629.0f;
    float m_ShowStrengthBarDuration = 0.3f;
    Tween m_StrengthBarSlide;
    Tween m_StrengthBarFill;
    Sequence m_StrengthBarFace;
    Tween m_TrainCooldown;
    /// Height of the cooldown mask over the train button: 1 when a cooldown starts, 0 when it ends.
    float m_TrainCooldownMask = 0.0f;
    Tween m_PowerRoll;
    Sequence m_HeavyTipSeq;
    /// Live fly-ups and their animations.
    std::vector<std::pair<GameObject*, Sequence>> m_FlyUps;
    int m_PowerFlyUps = 0;
    int m_TooHeavyTips = 0;
    int64_t m_ShownPower = 0;
    std::optional<int32_t> m_CurrentLevel;
    /// The dictionary the texts with numbers were written from.
    uint64_t m_LanguageGeneration = 0;
    std::optional<SaveProblem> m_ShownSaveProblem;
};

} // namespace hh::game
