// A partner's task cycle: pull points, the finish, the workout and the reward.
#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/entity/EntityManager.h"
#include "game/common/Constant.h"
#include "game/common/EntitySerialId.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/entities/DefaultEntity.h"
#include "game/entities/EntityShow.h"
#include "game/entities/Partner.h"
#include "game/entities/WeightSpawnerNormal.h"

namespace hh::game {
namespace {

// Without a clock this reads 0 at both ends of a cycle, so the time handed to GetCycleReward is 0
// as well.
float Now() {
    const Clock* clock = GameEntry::GetClock();
    return clock ? static_cast<float>(clock->Time()) : 0.0f;
}

float RandomRange(float min, float max) {
    World* world = GameEntry::GetWorld();
    return world ? world->GetRandom().Range(min, max) : min;
}

} // namespace

AgentTaskData Partner::GetPullWeightTask(const glm::vec3& destination, int32_t maxCarryCount) {
    AgentTaskData task;
    task.Type = AgentTaskType::PullWeight;
    task.Destination = destination;
    task.TotalCount = maxCarryCount;
    task.LastTime = 0.0f;
    task.CooldownTime = PullCooldownTime;
    return task;
}

AgentTaskData Partner::GetGotoFinishTask(const glm::vec3& destination) {
    AgentTaskData task;
    task.Type = AgentTaskType::GotoFinish;
    task.Destination = destination;
    return task;
}

AgentTaskData Partner::GetWorkoutTask(const glm::vec3& destination, int32_t count) {
    AgentTaskData task;
    task.Type = AgentTaskType::Workout;
    task.Destination = destination;
    task.TotalCount = count;
    return task;
}

// Rebuilds the whole list, which forgets every step reached in the previous cycle, and stamps the
// start time that GetReward measures from. Without a weight spawner the cycle is just the finish
// and the workout.
void Partner::SetUpTasks() {
    m_TaskList.clear();
    if (m_WeightSpawnerNormal) {
        const glm::vec3 centre = m_WeightSpawnerNormal->GetTransform().Position();
        const WeightSpawnerSize& size = m_WeightSpawnerNormal->Size();
        // A random walk that starts inside the area.
        glm::vec3 point = centre;
        // The offsets are half the size to either side of the centre: a Width of 10 moves the
        // start by -5 to 5.
        point.x += RandomRange(-size.Width / 2.0f, size.Width / 2.0f);
        point.z += RandomRange(-size.Height / 2.0f, size.Height / 2.0f);
        const int32_t maxCarryCount = PartnerData() ? PartnerData()->MaxCarryCount() : 0;
        // Each point wanders from the one before it, not from the centre, so the third may lie up
        // to three times PullPointWander from the start on either axis and even outside the area.
        for (int i = 0; i < PullPointCount; ++i) {
            point.x += RandomRange(-PullPointWander, PullPointWander);
            point.z += RandomRange(-PullPointWander, PullPointWander);
            m_TaskList.push_back(GetPullWeightTask(point, maxCarryCount));
        }
    }
    // The finish must follow the pull points because it drops the load, and the workout must be
    // last because its final repetition ends the cycle.
    m_TaskList.push_back(GetGotoFinishTask(m_FinishPosition));
    m_TaskList.push_back(GetWorkoutTask(m_WorkoutPosition, WorkoutRepetitions));
    m_TaskIndex = 0;
    lastTaskTime = Now();
}

// While the path is still being computed the remaining distance says nothing about this
// destination, so that is ruled out first. Dereferences m_Agent, which DoTask has checked.
bool Partner::Arrived() const {
    return !m_Agent->PathPending() && m_Agent->RemainingDistance() <= m_Agent->StoppingDistance() &&
           (!m_Agent->HasPath() || m_Agent->Velocity() == glm::vec3(0.0f));
}

// Moves the current task on by at most one step per call: a new task sets out, and a walking one
// is acted on once the agent has arrived. An index outside the list means there is nothing to do.
void Partner::DoTask() {
    if (m_TaskIndex < 0 || m_TaskIndex >= static_cast<int32_t>(m_TaskList.size()) || !m_Agent)
        return;
    AgentTaskData& task = m_TaskList[static_cast<size_t>(m_TaskIndex)];
    if (task.Step == AgentTaskData::NotStarted) {
        m_Agent->SetDestination(task.Destination);
        PlayerData()->SetIsRunning(true);
        task.Step = AgentTaskData::Walking;
        return;
    }
    if (task.Step != AgentTaskData::Walking || !Arrived())
        return;
    switch (task.Type) {
    // Reaching the point completes the task. The running flag stays set, since another walk
    // follows.
    case AgentTaskType::PullWeight:
        task.Step = AgentTaskData::Done;
        ++m_TaskIndex;
        break;
    case AgentTaskType::GotoFinish:
        task.Step = AgentTaskData::Arrived;
        PlayerData()->SetIsRunning(false);
        ++m_TaskIndex;
        if (!CurrentWeights().empty())
            RemoveAllWeights(); // what did not cross the finish is dropped unpaid
        break;
    // The index stays here: further calls return at the step check above, and only
    // OnBackSquatComplete moves the cycle on.
    case AgentTaskType::Workout:
        task.Step = AgentTaskData::Arrived;
        PlayerData()->SetIsRunning(false);
        StartTrainning();
        // Counts the repetition now starting. With a TotalCount of 3, the first two completions
        // raise this to 2 and 3, and the third ends the workout.
        task.CurrentCount = 1;
        break;
    }
}

void Partner::OnBackSquatComplete() {
    if (m_TaskIndex < 0 || m_TaskIndex >= static_cast<int32_t>(m_TaskList.size()))
        return; // a locked partner's back squats count for nothing
    AgentTaskData& task = m_TaskList[static_cast<size_t>(m_TaskIndex)];
    if (task.Type != AgentTaskType::Workout || task.Step != AgentTaskData::Arrived)
        return;
    if (task.CurrentCount < task.TotalCount) {
        ++task.CurrentCount;
        return;
    }
    task.Step = AgentTaskData::Done;
    StopTrainning();
    ++m_TaskIndex;
    // Must come last: it may rebuild m_TaskList, which invalidates the task reference and sets
    // m_TaskIndex back to 0. Without a repeat the index stays past the end and DoTask idles.
    OnTaskComplete();
}

void Partner::OnTaskComplete() {
    // The reward comes first because SetUpTasks restarts the time it is computed from.
    GetReward();
    if (m_TaskRepeat)
        SetUpTasks();
}

void Partner::GetReward() {
    const game::PartnerData* data = PartnerData();
    const int64_t reward = data ? data->GetCycleReward(Now() - lastTaskTime) : 0;
    m_PendingRewards.push_back(reward);
    StartRoutine(SaveReward(reward, RewardDelay));

    // The tokens are separate from the payment: when this returns early, the reward is already
    // pending.
    fw::EntityManager* entities = GameEntry::Entity();
    if (!entities || !m_BatteryData)
        return;
    for (int i = 0; i < PowerTokenCount; ++i) {
        auto token = std::make_shared<DefaultEntityData>(EntitySerialId::Next(), PowerTokenTypeId,
                                                         m_BatteryData->Id());
        token->SetPosition(CachedTransform().Position());
        EntityShow::ShowEntity<DefaultEntity>(*entities, PowerTokenGroup, Constant::AssetPriority::NormalAsset,
                                              std::move(token));
    }
}

Routine Partner::SaveReward(int64_t reward, float delay) {
    co_await WaitForSeconds{delay};
    // Paid once: a hide before now has paid it already and stopped this routine.
    auto pending = std::find(m_PendingRewards.begin(), m_PendingRewards.end(), reward);
    if (pending == m_PendingRewards.end())
        co_return;
    // Entries are matched by amount, so two pending rewards of 40 are interchangeable: each
    // routine removes one and pays 40. The entry goes even when there is no battery to pay into.
    m_PendingRewards.erase(pending);
    if (m_BatteryData)
        m_BatteryData->PayIn(reward);
}

} // namespace hh::game
