#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/entities/Character.h"
#include "game/entities/DeliveryStreak.h"
#include "game/entities/PowerUpCollector.h"

namespace hh {
class CharacterController;
class Transform;
} // namespace hh

namespace hh::game {

class BatteryData;
class PartnerData;
class Region;
class RewardItemData;
class UIMainForm;

/// What the players of a run did, kept by whoever outlives the levels (the game mode).
struct PlayerTally {
    int64_t Repetitions = 0;  ///< workout repetitions paid and rewarded
    int64_t PowerUpsTaken = 0; ///< power-ups taken through the main form
};

/// The character the user steers with the joystick named "Joystick". It walks more slowly under a heavy load, turns
/// its model toward the way it walks and grows with Strength; delivered weights pay it Power and each workout
/// repetition turns Power into one point of Strength; a guide arrow points at the next thing to do. In its zones it
/// collects the battery, opens the partner panels and goes to the next level; it buys battery and partner levels,
/// places a power-up near itself every GenRewardItemInterval seconds and ends taken power-ups when they expire.
///
/// Power and Strength change only through UpdatePlayerPower and UpdatePlayerStrength, saturating instead of
/// wrapping and never below 0; the progress service saves what changed (the guide step too) at the frame's end.
class Player final : public Character, public PowerUpCollector {
public:
    /// Below this joystick deflection the player stands.
    static constexpr float MoveThreshold = 0.01f;
    /// Fall speed in units per second while off the ground.
    static constexpr float FallSpeed = 20.0f;
    /// Speed multiplier at full load; the player walks at full speed up to this share of its capacity.
    static constexpr float LoadedSpeedFactor = 0.7f;
    /// Animator speed of a workout repetition.
    static constexpr float WorkoutAnimatorSpeed = 1.5f;
    /// Strength halves counted toward growth stop here.
    static constexpr float MaxGrowthStrength = 500.0f;
    /// Guide step after a Strength gain that reaches this.
    static constexpr int64_t PartnerGuideStrength = 25;
    /// Where power-ups land around the player, in whole units.
    static constexpr int PowerUpOffsetMin = -8;
    static constexpr int PowerUpOffsetMax = 7;
    /// Reward item rows of the power-ups the player places (base + 0..2) and of the partner reward.
    static constexpr int32_t PowerUpTypeIdBase = 50000;
    static constexpr int32_t PartnerRewardTypeId = 50104;

    // Set by the game mode before the level plays.
    std::vector<std::shared_ptr<PartnerData>> PartnerDatas;
    std::shared_ptr<game::BatteryData> BatteryData;
    Transform* GuideArrowTargetPull = nullptr;
    /// Step TooHeavy's target. The game mode gives it the battery zone, not the finish zone its name suggests.
    Transform* GuideArrowTargetFinishLine = nullptr;
    Transform* GuideArrowTargetWorkout = nullptr;
    Transform* GuideArrowTargetPartner = nullptr;
    Transform* GuideArrowTargetNextLevel = nullptr;
    /// Runs when the player goes on to the next level.
    std::function<void()> OnPlayerEnterNextLevel;
    /// The x and z bounds power-ups are kept in (min x, min z) .. (max x, max z); the game mode takes them from the
    /// map's power-up area.
    glm::vec2 PowerUpAreaMin{-28.0f, -70.0f};
    glm::vec2 PowerUpAreaMax{28.0f, -2.0f};
    /// Counts repetitions and power-ups over the run; may be null.
    PlayerTally* Tally = nullptr;

    /// Ground speeds, in units per second, at which the run and drag clips' strides match the ground at unit scale.
    static constexpr float RunStrideSpeed = 3.4f;
    static constexpr float DragStrideSpeed = 1.0f;

    bool PicksUpWeightsByTouch() const override { return true; }
    /// The character's animator booleans, and gait rates that follow the ground speed.
    void UpdateAnimation() override;

    /// One frame of walking by the joystick; a running repetition holds the player still.
    void PlayerMovement(float elapseSeconds);
    /// BaseMoveSpeed × min(1, 1 − load + 0.7): full speed up to 70 % of the capacity, 70 % of it from full load on.
    float GetSpeed() const;
    /// The train button: starts one repetition when Power pays for it.
    void OnClickWorkout();
    /// Ends the workout; a repetition still running is dropped unpaid.
    void StopWorkout();
    /// Shows the workout equipment exactly while training.
    void UpdateTrainningInUI();
    /// Power = power, or 0 for a negative one.
    void UpdatePlayerPower(int64_t power, bool updateFormUI);
    /// Adds Strength (saturating), shows the gain and moves the guide on.
    void UpdatePlayerStrength(int64_t addStrength);
    /// Shows, hides and turns the guide arrow for the guide step.
    void UpdateGuide();

    void AddWeight(Weight& weight) override;
    void RemoveWeightInUI(Weight* weight) override;
    void OnTooHeavy(Weight& weight) override;
    /// Pays the delivered weight's reward (times a running GetPower power-up's value) as Power.
    void PullWeightComplete(Weight& weight) override;
    /// Ends the repetition a tap started: pays its cost and gives one Strength, at most once per tap, and neither
    /// when Power no longer covers the cost.
    void OnBackSquatComplete() override;

    // Zones: each handler reacts to this player alone.
    void SetUpWorkoutRegion(Region& region);
    void SetUpPartnerRegion(Region& region);
    void SetUpBatteryRegion(Region& region);
    void SetUpNextLevelRegion(Region& region);

    /// Unlocks the partner (free: the panel offers it once Strength allows), sets it to work and grants the first
    /// battery level; the guide's partner step ends in every case.
    void UnlockPartner(int partnerIndex);
    /// Buys one partner level when Power covers its cost.
    void UpgradePartner(int partnerIndex);
    /// Gives the partner a timed boost.
    void GetPartnerReward(int partnerIndex);
    /// Buys one battery level when Power covers its cost (the first is free).
    void BatteryUpgrade();
    /// The battery's upgrade button: the upgrade, with the sound of paying or of too little Power.
    void OnClickBatteryUpgrade();
    /// Moves everything the battery holds into Power.
    void CollectPower();
    /// Goes to the next level once Strength allows and the game mode listens.
    void GoNextLevel();
    /// A watched random reward: four to six repetitions' worth of Power.
    void GetRandomReward();
    /// Places a power-up every GenRewardItemInterval seconds, replacing an untaken one.
    void UpdateGenRewardItem(float elapseSeconds);
    /// Places one power-up of the reward item row typeId at the position.
    void SpawnRewardItem(const glm::vec3& position, int32_t typeId);
    /// Ends every power-up whose expiry time has passed, all in the same frame.
    void CheckRewardItemExpire();
    /// Takes a power-up the main form paid for: it starts now and its item leaves the map.
    void PickUpPowerUp(std::shared_ptr<RewardItemData> rewardItemData);

    void OnEnterPowerUpRegin(RewardItem& rewardItem) override;
    void OnLeavePowerUpRegin() override;

    /// The power-up this player placed last and nobody took yet, or null.
    const std::shared_ptr<RewardItemData>& CurrentActiveRewardItemData() const { return m_CurrentActiveRewardItemData; }
    /// Seconds since the last power-up was placed.
    float GenRewardCountdown() const { return m_GenRewardCountdown; }
    /// The main form the player talks to, or null.
    UIMainForm* MainForm() const { return m_MainForm; }
    Transform* GuideArrow() const { return m_GuideArrow; }
    /// The effect shown while a power-up of that reward type runs, or null.
    Transform* BuffEffect(int64_t rewardType) const;

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    /// The joystick's two axes, or zero without one.
    glm::vec2 ReadJoystick() const;
    /// A unit stick direction as a unit direction on the ground, as the main camera sees it.
    glm::vec3 StickToGround(const glm::vec2& stick) const;
    /// The partner record of a valid index, else null.
    PartnerData* PartnerAt(int partnerIndex) const;
    /// Binds every main-form slot to this player.
    void BindMainForm();
    /// Tells the main form the dragged groups.
    void ShowReleaseGroups();
    /// Scale 1 + min(Strength / 2, 500) × GrowthRatio.
    void UpdateGrowth();
    /// Spends cost Power when the player holds that much (a negative cost buys nothing); false changes nothing.
    bool Pay(int64_t cost);
    /// Shows `count` power fly-ups scattered within 2 units around the player.
    void ShowScatteredPowerUps(int count);
    void SetBuffEffectActive(int64_t rewardType, bool active);
    void SetGuideStep(int32_t step);

    CharacterController* m_CharacterController = nullptr;
    UIMainForm* m_MainForm = nullptr;
    Transform* m_GuideArrow = nullptr;
    Transform* m_BuffEffectGreen = nullptr;
    Transform* m_BuffEffectYellow = nullptr;
    Transform* m_BuffEffectPurple = nullptr;
    float m_GenRewardCountdown = 0.0f;
    std::shared_ptr<RewardItemData> m_CurrentActiveRewardItemData;
    /// A tap started a repetition that its end has not paid yet.
    bool m_RepetitionPending = false;
    float m_GroundSpeed = 0.0f;
    DeliveryStreak m_DeliveryStreak;
};

} // namespace hh::game
