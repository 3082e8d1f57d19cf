/*
 * Runs partners inside a booted game and follows their work cycle: walk to the pull points, drag
 * weights to the finish, work out, then pay the battery. LastTaskTime changes when a new cycle is
 * set up, so the tests use it to notice the end of a cycle and to work out its length, from which
 * the expected reward follows. Payment arrives later than the cycle's end because tokens fly for
 * two seconds, so each payment test ticks past that flight or hides the partner during it. Other
 * tests cover the carrying limit and a delivery that must not pay the player.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/UserGameDataComponent.h"
#include "game/data/WeightData.h"
#include "game/entities/Partner.h"
#include "game/entities/Player.h"
#include "game/entities/Weight.h"
#include "game/flow/BootedPartners.h"

namespace hh::game {
namespace {

// Turns seconds into ticks for the time limits and waits below; 150 s, for example, allows 9000
// ticks.
constexpr int kFramesPerSecond = 60;

// Weights are held in groups, so the group sizes are added up; the number of groups alone would be
// too low once a group holds two.
size_t Carried(const Character& character) {
    size_t count = 0;
    for (const auto& group : character.CurrentWeights())
        count += group.size();
    return count;
}

// Both points are copies, so flattening them to height 0 leaves the caller's positions alone and
// compares the ground distance only.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
}

// Leaves out weights that are hidden, have no record yet or are already picked up, so a test can
// hand any of the results to a character.
std::vector<Weight*> WaitingWeights(fw::FrameworkRoot& root) {
    std::vector<Weight*> waiting;
    for (const fw::FrameworkEntity* entity : root.Entity().GetAllLoadedEntities())
        if (auto* weight = dynamic_cast<Weight*>(&entity->Logic());
            weight && weight->Available() && weight->WeightData() && !weight->WeightData()->IsPickedUp())
            waiting.push_back(weight);
    return waiting;
}

/// The waiting weights a partner standing at `at` finds in its pick-up box.
std::vector<Weight*> WeightsInReach(const PhysicsWorld& physics, const glm::vec3& at) {
    // Takes the half extent from Partner itself, so the test's idea of reach follows the partner's
    // when that constant changes.
    std::vector<Weight*> found;
    for (Collider* collider : physics.OverlapBox(at, glm::vec3(Partner::PickUpHalfExtent)))
        if (auto* weight = collider->Owner().GetComponent<Weight>();
            weight && weight->WeightData() && !weight->WeightData()->IsPickedUp())
            found.push_back(weight);
    return found;
}

// Every test calls Boot() before anything else, since the game, the root entity system and the
// partners are reached through what it starts.
class PartnerCycle : public test::BootedPartners {
protected:
    /// Partner 0, unlocked the way the player unlocks it.
    Partner& Unlock() {
        Player& player = *m_Game->Player();
        player.PlayerData()->SetStrength(25);
        player.UnlockPartner(0);
        return PartnerAt(0);
    }
    /// Ticks until the partner has set up a new cycle; false after maxSeconds.
    bool TickUntilNextCycle(const Partner& partner, float maxSeconds) {
        // The start time is read before the first tick and compared for inequality, so any new
        // cycle ends the wait whatever its length.
        const float started = partner.LastTaskTime();
        return m_Booted.TickUntil([&] { return partner.LastTaskTime() != started; },
                                  static_cast<int>(maxSeconds * kFramesPerSecond));
    }
};

TEST_F(PartnerCycle, WalksItsPullPointsPicksUpDeliversWorksOutPaysTheBatteryAndStartsAgain) {
    Boot();
    Partner& partner = Unlock();
    const PartnerData& record = *partner.PartnerData();
    BatteryData& battery = *m_Game->BatteryData();
    ASSERT_EQ(battery.Level(), 1);
    ASSERT_EQ(partner.TaskList().size(), 6u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(partner.TaskList()[static_cast<size_t>(i)].Type, AgentTaskType::PullWeight);
    EXPECT_EQ(partner.TaskList()[4].Type, AgentTaskType::GotoFinish);
    EXPECT_EQ(partner.TaskList()[4].Destination, partner.FinishPosition());
    EXPECT_EQ(partner.TaskList()[5].Type, AgentTaskType::Workout);
    EXPECT_EQ(partner.TaskList()[5].TotalCount, 5);
    // A copy, because the partner's own list is filled anew for the next cycle and the old points
    // are compared with the new ones at the end.
    const std::vector<AgentTaskData> firstCycle = partner.TaskList();
    const float cycleStart = partner.LastTaskTime();

    bool walkedTo[6] = {};
    size_t mostCarried = 0;
    bool workedOut = false;
    int frames = 0;
    // Stops on the tick that sets up the next cycle, or after 150 s so that a stuck partner fails
    // the test and does not hang it.
    for (; frames < 150 * kFramesPerSecond && partner.LastTaskTime() == cycleStart; ++frames) {
        m_Booted.Tick();
        const int32_t index = partner.TaskIndex();
        mostCarried = std::max(mostCarried, Carried(partner));
        // The index can lie outside the six tasks, and once a new cycle has begun the list no
        // longer belongs to the one being watched; either way the task must not be looked at.
        if (index < 0 || index >= 6 || partner.LastTaskTime() != cycleStart)
            continue;
        const AgentTaskData& task = partner.TaskList()[static_cast<size_t>(index)];
        if (task.Step == AgentTaskData::Walking) {
            walkedTo[index] = true;
            EXPECT_TRUE(partner.PlayerData()->IsRunning());
        }
        // The flag limits these checks to the first tick of the workout, when the partner has just
        // arrived and must already have dropped its load.
        if (task.Type == AgentTaskType::Workout && task.Step == AgentTaskData::Arrived && !workedOut) {
            workedOut = true;
            EXPECT_TRUE(partner.PlayerData()->IsTrainning());
            EXPECT_FALSE(partner.PlayerData()->IsRunning());
            EXPECT_EQ(Carried(partner), 0u) << "what was left at the finish is dropped";
            EXPECT_LT(FlatDistance(partner.CachedTransform().Position(), partner.WorkoutPosition()), 1.0f);
        }
    }
    ASSERT_NE(partner.LastTaskTime(), cycleStart) << "the cycle ends within 150 s; task " << partner.TaskIndex();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(walkedTo[i]) << "walked to task " << i;
    EXPECT_TRUE(workedOut);
    EXPECT_GE(mostCarried, 1u) << "a walk through a full spawner area picks weights up";
    EXPECT_LE(mostCarried, 8u);

    // Paid for the cycle's length, after the tokens' two-second flight.
    const int64_t reward = record.GetCycleReward(partner.LastTaskTime() - cycleStart);
    EXPECT_GT(reward, 0);
    EXPECT_EQ(battery.StoredPower(), 0);
    m_Booted.Tick();
    EXPECT_EQ(m_Root->Entity().GetEntityGroup("Power3D")->EntityCount(), 6) << "six tokens fly to the battery";
    // With the tick above this makes 111 of the flight's 120 ticks, so nothing may be stored yet;
    // the 20 ticks after it reach 131 and are past the landing.
    m_Booted.Tick(2 * kFramesPerSecond - 10);
    EXPECT_EQ(battery.StoredPower(), 0) << "not before the tokens land";
    m_Booted.Tick(20);
    EXPECT_EQ(battery.StoredPower(), std::min(reward, battery.MaxCapacity()));
    EXPECT_EQ(GameEntry::UserGameData()->GetUserBatteryGameData().StoredPower, battery.StoredPower()) << "saved";

    // A new cycle with new points.
    ASSERT_EQ(partner.TaskList().size(), 6u);
    EXPECT_NE(partner.TaskList()[0].Destination, firstCycle[0].Destination);
    EXPECT_FALSE(partner.PlayerData()->IsTrainning());
}

TEST_F(PartnerCycle, APaymentPastTheCapacityOrThe64BitRangeFillsTheBatteryAndNoMore) {
    Boot();
    Partner& partner = Unlock();
    partner.PartnerData()->SetStrength(std::numeric_limits<int64_t>::max()); // a power speed past 64 bits
    // The pull points come from the spawner, so it is cleared first and RunTasks then builds a
    // list without them. This keeps the cycle short.
    partner.SetWeightSpawnerNormal(nullptr);
    partner.RunTasks();
    ASSERT_EQ(partner.TaskList().size(), 2u) << "no spawner: the finish and the workout";
    BatteryData& battery = *m_Game->BatteryData();
    // Leaves room for 34 up to the capacity of 334. The huge reward has to be cut to that, neither
    // wrapping round to a negative amount nor overfilling, and the saved value must agree.
    battery.SetStoredPower(300);
    ASSERT_TRUE(TickUntilNextCycle(partner, 60.0f));
    m_Booted.Tick(2 * kFramesPerSecond + 10);
    EXPECT_EQ(battery.StoredPower(), battery.MaxCapacity());
    EXPECT_EQ(battery.MaxCapacity(), 334);
    EXPECT_EQ(GameEntry::UserGameData()->GetUserBatteryGameData().StoredPower, 334);
}

TEST_F(PartnerCycle, WithoutRepeatItStopsAfterPayingForItsOneCycle) {
    Boot();
    Partner& partner = Unlock();
    partner.SetTaskRepeat(false);
    partner.SetWeightSpawnerNormal(nullptr);
    partner.RunTasks();
    // With two tasks, indices 0 and 1 are the finish and the workout, so 2 means past the end.
    // LastTaskTime is no use as a signal here, as no further cycle is to begin.
    ASSERT_TRUE(m_Booted.TickUntil([&] { return partner.TaskIndex() == 2; }, 60 * kFramesPerSecond));
    m_Booted.Tick(2 * kFramesPerSecond + 10);
    EXPECT_GT(m_Game->BatteryData()->StoredPower(), 0) << "paid";
    const glm::vec3 stood = partner.CachedTransform().Position();
    // Five more seconds give a wrongly repeated cycle time to show up as a changed index or a walk
    // away from the spot.
    m_Booted.Tick(5 * kFramesPerSecond);
    EXPECT_EQ(partner.TaskIndex(), 2) << "no new cycle";
    EXPECT_LT(FlatDistance(partner.CachedTransform().Position(), stood), 0.05f);
    EXPECT_FALSE(partner.PlayerData()->IsTrainning());
    EXPECT_FALSE(partner.PlayerData()->IsRunning());
}

TEST_F(PartnerCycle, ARewardOnItsWayWhenThePartnerIsHiddenIsPaidOnce) {
    Boot();
    Partner& partner = Unlock();
    partner.SetWeightSpawnerNormal(nullptr);
    partner.RunTasks();
    const float cycleStart = partner.LastTaskTime();
    ASSERT_TRUE(TickUntilNextCycle(partner, 60.0f));
    // Read while the partner is still shown. The comparison below has no cap, so the reward of
    // this short cycle has to fit into the battery.
    const int64_t reward = partner.PartnerData()->GetCycleReward(partner.LastTaskTime() - cycleStart);
    // Hidden straight after the cycle ends, with the tokens still in flight, so the amount must be
    // credited at once.
    m_Root->Entity().HideEntity(partner.Id());
    EXPECT_EQ(m_Game->BatteryData()->StoredPower(), reward) << "paid as it goes";
    // Three seconds outlast the two-second flight, so a second payment on landing would be seen.
    m_Booted.Tick(3 * kFramesPerSecond);
    EXPECT_EQ(m_Game->BatteryData()->StoredPower(), reward) << "and not again";
}

TEST_F(PartnerCycle, CarriesEightWeightsAtMostAndTakesOneMoreAtSevenWhateverTheMass) {
    Boot();
    Partner& partner = PartnerAt(0);
    partner.PartnerData()->SetIsUnlocked(true); // standing still at its place, but picking up
    std::vector<Weight*> waiting = WaitingWeights(*m_Root);
    ASSERT_GE(waiting.size(), 20u);
    // Calls the pick-up directly, without the partner's box, to reach exactly seven, one below the
    // limit.
    for (size_t i = 0; i < 7; ++i)
        waiting[i]->PickedUpByCharacter(partner);
    ASSERT_EQ(Carried(partner), 7u);
    EXPECT_GT(partner.GetTotalMass(), partner.PlayerData()->MaxWeight()) << "mass does not count";

    // Stand it where at least two free weights are in reach.
    const PhysicsWorld& physics = *PhysicsWorld::Of(m_Booted.GetWorld());
    glm::vec3 spot(0.0f);
    std::vector<Weight*> inReach;
    // Starts at 7 because the weights before it are already carried. The spot is put at height 0,
    // where the partner will stand, and the search ends at the first one with two free weights in
    // reach; with a single one, taking just one would prove nothing about the limit.
    for (size_t i = 7; i < waiting.size() && inReach.size() < 2; ++i) {
        spot = waiting[i]->CachedTransform().Position();
        spot.y = 0.0f;
        inReach = WeightsInReach(physics, spot);
    }
    ASSERT_GE(inReach.size(), 2u);
    partner.CachedTransform().SetPosition(spot);
    m_Booted.Tick(12);
    EXPECT_EQ(Carried(partner), 8u);
    // inReach was gathered before the partner moved there, so this counts how many of those
    // weights it took: one, which brings it from seven to eight.
    const auto taken = std::count_if(inReach.begin(), inReach.end(),
                                     [&](const Weight* weight) { return partner.IsCarrying(*weight); });
    EXPECT_EQ(taken, 1) << "the others stay where they are";
    m_Booted.Tick(30);
    EXPECT_EQ(Carried(partner), 8u) << "full";
}

TEST_F(PartnerCycle, AWeightItDragsOverTheFinishIsDroppedWithoutPayingThePlayer) {
    Boot();
    Partner& partner = Unlock();
    Weight& weight = *WaitingWeights(*m_Root).front();
    weight.PickedUpByCharacter(partner);
    ASSERT_TRUE(partner.IsCarrying(weight));
    // Read before the delivery, so the last check can show that a partner's delivery leaves the
    // player's power as it was.
    const int64_t power = m_Game->PlayerData()->Power();
    EXPECT_TRUE(weight.DeliverToOwner());
    EXPECT_FALSE(partner.IsCarrying(weight));
    EXPECT_FALSE(weight.Available()) << "hidden";
    EXPECT_EQ(m_Game->PlayerData()->Power(), power);
}

} // namespace
} // namespace hh::game
