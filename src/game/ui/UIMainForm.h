#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/kits/Tween.h"
#include "game/ui/UGuiForm.h"

namespace hh {
class Text;
}

namespace hh::game {

class BatteryData;
class LevelData;
class PartnerData;
class PlayerData;
class RewardItemData;

/// The in-game screen. It holds no game rules: it shows the records the player and the game mode hand it, and
/// forwards presses to the callback slots the player installs. For now it shows the level caption and runs the
/// train button's cooldown; its counters and effects come with their controls.
class UIMainForm : public UGuiForm {
public:
    /// What a release button shows for one dragged group: the first weight's name and the group's size.
    struct ReleaseGroup {
        std::string Name;
        int Count = 0;
    };

    /// The label the level caption goes to (the template links it).
    void SetLevelText(Text* label) { m_LevelText = label; }
    Text* LevelText() const { return m_LevelText; }

    /// Shows "LEVEL " and level + 1 (the saved level is 0-based).
    void SetCurrentLevel(int32_t level);

    // Records, set by the player (its own) and the game mode (the rest); only read here.
    std::shared_ptr<game::PlayerData> PlayerData;
    std::shared_ptr<game::BatteryData> BatteryData;
    std::shared_ptr<game::LevelData> LevelData;
    /// World anchor of the next-level bubble.
    glm::vec3 NextLevelWorldPosition{0.0f};
    /// The partners' records, by partner index, for the partner panels.
    void SetPartners(std::vector<std::shared_ptr<PartnerData>> partners) { m_Partners = std::move(partners); }
    const std::vector<std::shared_ptr<PartnerData>>& Partners() const { return m_Partners; }

    // Callback slots the player installs; an empty slot makes its press do nothing.
    std::function<void(int32_t weightTypeId)> OnClickSummon;
    std::function<void(int groupIndex)> OnClickRelease;
    std::function<void()> OnClickTrain;
    std::function<void()> OnClickLeaveTrain;
    std::function<void()> OnClickBatteryUpgrade;
    std::function<void()> OnRandomReward;
    std::function<void(std::shared_ptr<RewardItemData>)> OnPickUpReward;
    std::function<void(int partnerIndex)> OnClickPartnerUpgrade;
    std::function<void(int partnerIndex)> OnClickPartnerUnlock;
    std::function<void(int partnerIndex)> OnClickPartnerReward;
    std::function<void()> OnClickNextLevel;

    // What the player's zones switch on and off.
    /// The player stands in its workout zone: the train button is offered.
    bool ShowWorkoutUI = false;
    /// The player stands in the battery zone of a battery it owns: the upgrade button is offered.
    bool ShowBatteryUpgradeUI = false;
    /// The power-up the player stands on, offered behind an advertisement; null for none.
    std::shared_ptr<RewardItemData> PowerUpRewardItem;
    /// Opens (true) or closes the partner panels; the player calls it from the partners' workout zone.
    void ShowParterUI(bool show) { m_PartnerPanelShown = show; }
    bool PartnerPanelShown() const { return m_PartnerPanelShown; }

    /// The train button: while the player's record says it is ready, asks the player for a repetition and runs the
    /// cooldown (WorkoutCooldown seconds of game time) whose end makes the record ready again. Nothing otherwise.
    void OnTrainButtonClicked();
    /// The train button's cooldown is running.
    bool TrainCooldownRunning() const { return m_TrainCooldown.IsActive(); }

    /// The dragged groups changed: one release button per group, in group order.
    void UpdateReleaseUI(std::vector<ReleaseGroup> groups) { m_ReleaseGroups = std::move(groups); }
    const std::vector<ReleaseGroup>& ReleaseGroups() const { return m_ReleaseGroups; }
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
    /// The power counter catches up with the player's Power.
    void UpdatePowerUI();
    /// The weight at the world position is too heavy for the player.
    void ShowTooHeavyTip(const glm::vec3& worldPosition);
    /// Fly-ups and tips asked for since the form opened.
    int PowerFlyUps() const { return m_PowerFlyUps; }
    int StrengthFlyUps() const { return m_StrengthFlyUps; }
    int TooHeavyTips() const { return m_TooHeavyTips; }
    /// The Power the counter shows (it follows the record when asked to).
    int64_t ShownPower() const { return m_ShownPower; }

    /// Name under which the form's on-screen stick is registered in GameEntry::Input().
    static constexpr const char* JoystickName = "Joystick";

protected:
    /// Registers the form's on-screen stick (a Joystick among its children), which steers the player.
    void OnInit(const fw::UserData& userData) override;
    /// A new level: no records, no slots, nothing offered, no cooldown.
    void OnOpen(const fw::UserData& userData) override;
    void OnClose(bool isShutdown, const fw::UserData& userData) override;

private:
    Text* m_LevelText = nullptr;
    std::vector<std::shared_ptr<PartnerData>> m_Partners;
    std::vector<ReleaseGroup> m_ReleaseGroups;
    bool m_PartnerPanelShown = false;
    Tween m_TrainCooldown;
    /// Height of the cooldown mask over the train button: 1 when a cooldown starts, 0 when it ends.
    float m_TrainCooldownMask = 0.0f;
    int m_PowerFlyUps = 0;
    int m_StrengthFlyUps = 0;
    int m_TooHeavyTips = 0;
    int64_t m_ShownPower = 0;
};

} // namespace hh::game
