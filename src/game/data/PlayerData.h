#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LevelData.h"
#include "game/data/RewardItemData.h"
#include "game/common/EntityData.h"

namespace hh::game {

/// A character's record (the player's; partners derive from it): Strength, Power, movement and workout settings,
/// the guide step, the active power-ups, and the economy formulas the rest of the game takes its numbers from.
class PlayerData : public EntityData {
public:
    /// Active power-ups, at most one per reward type.
    using PowerUpMap = std::map<int64_t, std::shared_ptr<RewardItemData>>;
    using PowerUpListMap = std::map<int64_t, std::vector<std::shared_ptr<RewardItemData>>>;

    /// Plain field initialisation from the player table's row of typeId (nothing is saved): Strength = strength
    /// when above 0, else the row's BaseStrength. Without a row the record keeps its initial values (Strength 0,
    /// Power 0, name "You"). The game builds the player with type id 18000.
    PlayerData(int32_t entityId, int32_t typeId, int64_t strength, int64_t power);

    /// The Power one workout repetition costs: truncate(2^(progress × 5 + 4 × level) × 13) in single precision,
    /// saturated at the largest 64-bit value.
    virtual int64_t NextLevelPower() const;
    /// Power ≥ NextLevelPower.
    virtual bool CanWorkout() const;
    /// "Noob" to "Superman" in steps of 80 strength.
    virtual std::string_view Title() const;
    virtual int64_t Strength() const { return m_Strength; }
    virtual void SetStrength(int64_t strength) { m_Strength = strength; }
    /// Starts the power-up now (engine time + its Time), replacing a running one of the same type.
    virtual void AddRewardItem(std::shared_ptr<RewardItemData> rewardItem);
    /// Ends whichever power-up runs under the item's type.
    virtual void RemoveRewardItem(const RewardItemData& rewardItem);

    /// Strength has reached the level's NextLevelRequired; false without a level record.
    bool NextLevelAvailable() const;
    /// The total mass the character can drag: truncate(2^(max(progress, 0) × 5 + 4 × level) × 4.5), times the
    /// LoadWeights power-up's value when one runs.
    int64_t MaxWeight() const;
    /// MaxWeight of a character of that strength on that level, without power-ups.
    static int64_t MaxWeightAt(int64_t strength, int32_t level);
    /// The least strength whose MaxWeightAt on that level carries the mass (0 for a mass of 0 or less); the
    /// largest 64-bit value when no strength does.
    static int64_t StrengthToCarry(int64_t mass, int32_t level);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int64_t Power() const { return m_Power; }
    void SetPower(int64_t power) { m_Power = power; }
    /// Walking speed; with a MoveSpeed power-up the stored speed times its value, truncated to a whole number.
    float BaseMoveSpeed() const;
    void SetBaseMoveSpeed(float speed) { m_BaseMoveSpeed = speed; }
    bool IsRunning() const { return m_IsRunning; }
    void SetIsRunning(bool running) { m_IsRunning = running; }
    /// A workout is in progress.
    bool IsTrainning() const { return m_IsTrainning; }
    void SetIsTrainning(bool trainning) { m_IsTrainning = trainning; }
    bool IsDancing() const { return m_IsDancing; }
    void SetIsDancing(bool dancing) { m_IsDancing = dancing; }
    int32_t WorkoutActionNum() const { return m_WorkoutActionNum; }
    void SetWorkoutActionNum(int32_t number) { m_WorkoutActionNum = number; }
    /// The train button's cooldown has run out.
    bool WorkoutReady() const { return m_WorkoutReady; }
    void SetWorkoutReady(bool ready) { m_WorkoutReady = ready; }
    /// Seconds between two taps of the train button.
    float WorkoutCooldown() const { return m_WorkoutCooldown; }
    void SetWorkoutCooldown(float seconds) { m_WorkoutCooldown = seconds; }
    float StrengthRatio() const { return m_StrengthRatio; }
    void SetStrengthRatio(float ratio) { m_StrengthRatio = ratio; }
    float MaxStrengthRatio() const { return m_MaxStrengthRatio; }
    void SetMaxStrengthRatio(float ratio) { m_MaxStrengthRatio = ratio; }
    float PushRatio() const { return m_PushRatio; }
    void SetPushRatio(float ratio) { m_PushRatio = ratio; }
    /// How much the body grows with Strength.
    float GrowthRatio() const { return m_GrowthRatio; }
    void SetGrowthRatio(float ratio) { m_GrowthRatio = ratio; }
    bool ChangeBodyShape() const { return m_ChangeBodyShape; }
    void SetChangeBodyShape(bool change) { m_ChangeBodyShape = change; }
    int32_t BodyShapeValue() const { return m_BodyShapeValue; }
    /// Clamped to 0..120.
    void SetBodyShapeValue(int32_t value);
    int32_t GuideStep() const { return m_GuideStep; }
    void SetGuideStep(int32_t step) { m_GuideStep = step; }
    /// Seconds between two power-ups placed near the player.
    float GenRewardItemInterval() const { return m_GenRewardItemInterval; }
    void SetGenRewardItemInterval(float seconds) { m_GenRewardItemInterval = seconds; }
    /// The current level's record, shared with every character of the level; may be null.
    const std::shared_ptr<LevelData>& GetLevelData() const { return m_LevelData; }
    void SetLevelData(std::shared_ptr<LevelData> levelData) { m_LevelData = std::move(levelData); }
    PowerUpMap& PowerUpDic() { return m_PowerUpDic; }
    const PowerUpMap& PowerUpDic() const { return m_PowerUpDic; }
    /// Empty lists under the reward types 1 to 4; partners replace them.
    PowerUpListMap& PowerUpDataDic() { return m_PowerUpDataDic; }
    const PowerUpListMap& PowerUpDataDic() const { return m_PowerUpDataDic; }

    // Tuning constants of the economy's design; no formula reads them.
    float WeightLevelK = 2.5f;
    float MaxKInLevel = 3.0f;
    float LevelRewardK = 2.5f;
    float WeightRewardLevelK = 1.5f;
    float StrengthLoadK = 1.05f;
    float BaseLoadK = 12.0f;
    float BaseWeight = 10.0f;

    static constexpr std::array<std::string_view, 14> Titles = {
        "Noob",     "Underweight", "Weakling", "Skinny", "Normal",  "Well Built", "Strong",
        "Muscular", "Powerful",    "Badass",   "Wicked", "Monster", "God Like",   "Superman"};
    /// Strength per title step.
    static constexpr int64_t StrengthPerTitle = 80;

protected:
    /// The level of the record's level data, 0 without one.
    int32_t CurrentLevel() const { return m_LevelData ? m_LevelData->Level() : 0; }
    /// The power-up running under a reward type, or null.
    const RewardItemData* ActivePowerUp(int64_t rewardType) const;

private:
    std::string m_Name = "You";
    int64_t m_Strength = 0;
    int64_t m_Power = 0;
    float m_BaseMoveSpeed = 0.0f;
    bool m_IsRunning = false;
    bool m_IsTrainning = false;
    bool m_IsDancing = false;
    int32_t m_WorkoutActionNum = 1;
    bool m_WorkoutReady = true;
    float m_WorkoutCooldown = 0.75f;
    float m_StrengthRatio = 0.0f;
    float m_MaxStrengthRatio = 0.0f;
    float m_PushRatio = 0.0f;
    float m_GrowthRatio = 0.0f;
    bool m_ChangeBodyShape = true;
    int32_t m_BodyShapeValue = 100;
    int32_t m_GuideStep = 0;
    float m_GenRewardItemInterval = 20.0f;
    std::shared_ptr<LevelData> m_LevelData;
    PowerUpMap m_PowerUpDic;
    PowerUpListMap m_PowerUpDataDic;
};

} // namespace hh::game
