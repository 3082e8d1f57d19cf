#pragma once
#include <optional>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "game/entities/AgentTaskData.h"
#include "engine/anim/HumanoidPalette.h"
#include "game/entities/Character.h"
#include "game/entities/PartnerControl.h"

namespace hh {
class NavMeshAgent;
class NavMeshObstacle;
class Transform;
} // namespace hh

namespace hh::game {

class BatteryData;
class PartnerData;
class WeightSpawnerNormal;

/// A computer-driven character that works for the player. Locked, it stands at its place in its workout pose. Once
/// unlocked it repeats a task cycle on its navigation agent: four points of a spawner area, picking up every free
/// weight it passes (eight at most), the finish, where what it still drags is dropped, then five back squats at its
/// place; then it pays Power into the battery for the time the cycle took, and six Power tokens fly there.
class Partner final : public Character, public PartnerControl {
public:
    /// Points of the spawner area a cycle walks to, and how far each wanders from the one before.
    static constexpr int PullPointCount = 4;
    static constexpr float PullPointWander = 2.0f;
    /// Back squats that end a cycle.
    static constexpr int32_t WorkoutRepetitions = 5;
    /// A pull task's cooldown, kept in its record.
    static constexpr float PullCooldownTime = 2.0f;
    /// Weights are looked for every this many frames, in a box of these half extents around the partner.
    static constexpr uint64_t PickUpFrameInterval = 10;
    static constexpr float PickUpHalfExtent = 1.0f;
    /// Power tokens sent to the battery per reward, their entity type, group and priority.
    static constexpr int PowerTokenCount = 6;
    static constexpr int32_t PowerTokenTypeId = 40001;
    static constexpr const char* PowerTokenGroup = "Power3D";
    /// Game seconds between a reward and its arrival in the battery: the tokens' flight.
    static constexpr float RewardDelay = 2.0f;
    /// How far a locked partner's colours go toward grey.
    static constexpr float LockedGreyness = 0.8f;
    /// Strength halves counted toward growth stop here.
    static constexpr float MaxGrowthStrength = 500.0f;

    bool TaskRepeat() const { return m_TaskRepeat; }
    /// Start a new cycle after each one.
    void SetTaskRepeat(bool repeat) { m_TaskRepeat = repeat; }
    const glm::vec3& FinishPosition() const { return m_FinishPosition; }
    void SetFinishPosition(const glm::vec3& position) { m_FinishPosition = position; }
    const glm::vec3& WorkoutPosition() const { return m_WorkoutPosition; }
    void SetWorkoutPosition(const glm::vec3& position) { m_WorkoutPosition = position; }
    const std::shared_ptr<game::BatteryData>& BatteryData() const { return m_BatteryData; }
    /// The battery its rewards are paid into.
    void SetBatteryData(std::shared_ptr<game::BatteryData> battery) { m_BatteryData = std::move(battery); }
    game::WeightSpawnerNormal* WeightSpawnerNormal() const { return m_WeightSpawnerNormal; }
    /// The spawner area its pull points are drawn in; null leaves only the finish and the workout in a cycle.
    void SetWeightSpawnerNormal(game::WeightSpawnerNormal* spawner) { m_WeightSpawnerNormal = spawner; }
    /// The record as a partner's, or null.
    game::PartnerData* PartnerData() const;
    /// Shows or hides the "Camera" child: the partner in the spotlight while the player stands in the partner zone.
    void SetCameraActive(bool active) override;

    const std::vector<AgentTaskData>& TaskList() const { return m_TaskList; }
    int32_t TaskIndex() const { return m_TaskIndex; }
    /// Game time at which the running cycle was set up.
    float LastTaskTime() const { return lastTaskTime; }
    NavMeshAgent* Agent() const { return m_Agent; }
    /// What the other agents steer round while its own agent is off (a partner standing at its place).
    NavMeshObstacle* Obstacle() const { return m_Obstacle; }
    Transform* CameraObject() const { return m_CameraObject; }

    /// Leaves the workout pose, switches the agent on and sets up a cycle.
    void RunTasks() override;
    /// Switches the agent off (the others still steer round it) and takes the workout pose, greyed and still while
    /// the partner is locked, so it does not look as if it worked.
    void StopTasks();
    /// It shows as locked: grey and still (its title says so too).
    bool LooksLocked() const { return m_UnlockedPalette.has_value(); }

    /// True while it drags fewer weights than its MaxCarryCount, whatever the mass.
    bool CanCarryMore(int64_t addWeight) const override;
    /// A dragged weight crossed the finish: it is dropped; the player is paid nothing for it.
    void PullWeightComplete(Weight& weight) override;
    /// Counts one back squat of a workout it has arrived at; the last one ends the cycle.
    void OnBackSquatComplete() override;

protected:
    void OnShow(const fw::UserData& userData) override;
    /// Pays what the tokens still carry at once: a reward on its way is not lost with the level.
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    /// A new cycle: four random-walk points from a random point in the spawner area, the finish, the workout.
    void SetUpTasks();
    /// Runs the current task: starts its walk, or ends it on arrival.
    void DoTask();
    /// The agent has planned its path and come to a stop within its stopping distance.
    bool Arrived() const;
    void OnTaskComplete();
    /// Pays the cycle's reward into the battery after the tokens' flight, and sends the tokens.
    void GetReward();
    Routine SaveReward(int64_t reward, float delay);
    void StartTrainning();
    void StopTrainning();
    void UpdateTrainningInUI();
    /// Every tenth frame, picks up the free weights in a box around it while below its carry limit.
    void UpdatePickUpWeight();
    /// Faces the way the agent walks; the clips' strides follow its ground speed.
    void UpdateWalking(float elapsed);
    /// The agent walks, or it stands as an obstacle: never both, or it would steer round itself.
    void SetAgentActive(bool active);
    /// Greys the model and holds its animation while locked; gives back its colours and motion once unlocked.
    void ShowLocked(bool locked);

    static AgentTaskData GetPullWeightTask(const glm::vec3& destination, int32_t maxCarryCount);
    static AgentTaskData GetGotoFinishTask(const glm::vec3& destination);
    static AgentTaskData GetWorkoutTask(const glm::vec3& destination, int32_t count);

    NavMeshAgent* m_Agent = nullptr;
    NavMeshObstacle* m_Obstacle = nullptr;
    /// The model's own colours while it is shown greyed.
    std::optional<HumanoidPalette> m_UnlockedPalette;
    std::vector<AgentTaskData> m_TaskList;
    int32_t m_TaskIndex = 0;
    bool m_TaskRepeat = true;
    game::WeightSpawnerNormal* m_WeightSpawnerNormal = nullptr;
    glm::vec3 m_FinishPosition{0.0f};
    glm::vec3 m_WorkoutPosition{0.0f};
    std::shared_ptr<game::BatteryData> m_BatteryData;
    Transform* m_CameraObject = nullptr;
    float lastTaskTime = 0.0f;
    /// Rewards whose tokens are still flying, paid when they land (or when the partner is hidden first).
    std::vector<int64_t> m_PendingRewards;
};

} // namespace hh::game
