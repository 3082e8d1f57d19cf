/*
 * Runs partners frame by frame in a booted game and checks their task cycle, the battery payment
 * that follows it, weight pick-up, growth and model pose. A partner comes either from Unlock, and
 * then walks its tasks, or straight from PartnerAt with its record marked unlocked, and then
 * stands still and just picks up. A change of LastTaskTime marks the end of a cycle, and the
 * difference between two values is the length the reward is worked out from. The battery is
 * credited about two seconds later, so tests tick past that before they read it. Boot comes first
 * in each test.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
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

constexpr int kFramesPerSecond = 60;

// CurrentWeights holds weights in groups, so the number carried is the sum of the group sizes, not
// the number of groups.
size_t Carried(const Character& character) {
    size_t count = 0;
    for (const auto& group : character.CurrentWeights())
        count += group.size();
    return count;
}

// Both points are copies, so flattening them leaves the caller's vectors alone; height differences
// never count.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
}

// A hidden weight is not Available, and a carried one is marked in its data; both are left out, as
// are weights without data.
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
    std::vector<Weight*> found;
    // The box takes half extents, so it reaches PickUpHalfExtent from the point along each axis.
    // Colliders whose owner has no Weight are skipped.
    for (Collider* collider : physics.OverlapBox(at, glm::vec3(Partner::PickUpHalfExtent)))
        if (auto* weight = collider->Owner().GetComponent<Weight>();
            weight && weight->WeightData() && !weight->WeightData()->IsPickedUp())
            found.push_back(weight);
    return found;
}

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
        // The start time is a stored value compared with itself, so an exact float comparison is
        // enough: it differs only once the partner has written a new one. The limit is handed on
        // in frames, so 60 s becomes 3600.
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
    // A copy, since the partner's own list is replaced when the next cycle starts and the first
    // destination is compared with the new one at the end.
    const std::vector<AgentTaskData> firstCycle = partner.TaskList();
    const float cycleStart = partner.LastTaskTime();

    bool walkedTo[6] = {};
    size_t mostCarried = 0;
    bool workedOut = false;
    int frames = 0;
    // Stops at the frame the next cycle begins, or after 9000 frames, so that a stuck partner
    // fails the assertion below instead of hanging the test.
    for (; frames < 150 * kFramesPerSecond && partner.LastTaskTime() == cycleStart; ++frames) {
        m_Booted.Tick();
        const int32_t index = partner.TaskIndex();
        mostCarried = std::max(mostCarried, Carried(partner));
        // The tick just made may have ended the cycle. The list then belongs to the next one, and
        // its first walk must not be counted for this one; the index check also keeps walkedTo
        // within its six entries.
        if (index < 0 || index >= 6 || partner.LastTaskTime() != cycleStart)
            continue;
        const AgentTaskData& task = partner.TaskList()[static_cast<size_t>(index)];
        if (task.Step == AgentTaskData::Walking) {
            walkedTo[index] = true;
            EXPECT_TRUE(partner.PlayerData()->IsRunning());
        }
        // The flag lets these checks run once, on the first frame the workout is seen as arrived.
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
    // With the tick before, 111 frames have passed since the cycle ended, or 1.85 s; the 20 that
    // follow make 131, about 2.18 s. The two-second landing lies between the two readings.
    m_Booted.Tick(2 * kFramesPerSecond - 10);
    EXPECT_EQ(battery.StoredPower(), 0) << "not before the tokens land";
    m_Booted.Tick(20);
    // A long cycle can earn more than the battery holds, so the expected amount is cut at the
    // capacity.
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
    partner.SetWeightSpawnerNormal(nullptr);
    // Sets the tasks up again now that the spawner is gone, which leaves two of the usual six.
    partner.RunTasks();
    ASSERT_EQ(partner.TaskList().size(), 2u) << "no spawner: the finish and the workout";
    BatteryData& battery = *m_Game->BatteryData();
    // With 300 of 334 stored there is room for 34 more, so a payment that wrapped round or went
    // over the capacity would show in the final value.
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
    // The two tasks have indices 0 and 1, so index 2 means that the list has been worked through.
    ASSERT_TRUE(m_Booted.TickUntil([&] { return partner.TaskIndex() == 2; }, 60 * kFramesPerSecond));
    m_Booted.Tick(2 * kFramesPerSecond + 10);
    EXPECT_GT(m_Game->BatteryData()->StoredPower(), 0) << "paid";
    const glm::vec3 stood = partner.CachedTransform().Position();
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
    // Read after RunTasks, so that the reward expected below covers the cycle that is really
    // walked.
    const float cycleStart = partner.LastTaskTime();
    ASSERT_TRUE(TickUntilNextCycle(partner, 60.0f));
    const int64_t reward = partner.PartnerData()->GetCycleReward(partner.LastTaskTime() - cycleStart);
    // No tick comes between the end of the cycle and the hiding, so the reward is still unpaid
    // here and has to arrive within this call.
    m_Root->Entity().HideEntity(partner.Id());
    EXPECT_EQ(m_Game->BatteryData()->StoredPower(), reward) << "paid as it goes";
    // Longer than the two-second flight, so a second payment by the tokens would have landed by
    // now.
    m_Booted.Tick(3 * kFramesPerSecond);
    EXPECT_EQ(m_Game->BatteryData()->StoredPower(), reward) << "and not again";
}

TEST_F(PartnerCycle, CarriesEightWeightsAtMostAndTakesOneMoreAtSevenWhateverTheMass) {
    Boot();
    Partner& partner = PartnerAt(0);
    partner.PartnerData()->SetIsUnlocked(true); // standing still at its place, but picking up
    std::vector<Weight*> waiting = WaitingWeights(*m_Root);
    ASSERT_GE(waiting.size(), 20u);
    // Handed over directly, without the partner's own search, so that it holds exactly seven
    // before it looks round for itself.
    for (size_t i = 0; i < 7; ++i)
        waiting[i]->PickedUpByCharacter(partner);
    ASSERT_EQ(Carried(partner), 7u);
    EXPECT_GT(partner.GetTotalMass(), partner.PlayerData()->MaxWeight()) << "mass does not count";

    // Stand it where at least two free weights are in reach.
    const PhysicsWorld& physics = *PhysicsWorld::Of(m_Booted.GetWorld());
    glm::vec3 spot(0.0f);
    std::vector<Weight*> inReach;
    // Starts behind the seven already carried and stops at the first place with two free weights:
    // with just one in reach, taking one would not prove the limit.
    for (size_t i = 7; i < waiting.size() && inReach.size() < 2; ++i) {
        spot = waiting[i]->CachedTransform().Position();
        spot.y = 0.0f;
        inReach = WeightsInReach(physics, spot);
    }
    ASSERT_GE(inReach.size(), 2u);
    partner.CachedTransform().SetPosition(spot);
    // Twelve frames hold at least one of its looks, which come every tenth frame.
    m_Booted.Tick(12);
    EXPECT_EQ(Carried(partner), 8u);
    const auto taken = std::count_if(inReach.begin(), inReach.end(),
                                     [&](const Weight* weight) { return partner.IsCarrying(*weight); });
    EXPECT_EQ(taken, 1) << "the others stay where they are";
    // Three more looks, with a free weight still in reach, must change nothing.
    m_Booted.Tick(30);
    EXPECT_EQ(Carried(partner), 8u) << "full";
}

TEST_F(PartnerCycle, AWeightItDragsOverTheFinishIsDroppedWithoutPayingThePlayer) {
    Boot();
    Partner& partner = Unlock();
    Weight& weight = *WaitingWeights(*m_Root).front();
    weight.PickedUpByCharacter(partner);
    ASSERT_TRUE(partner.IsCarrying(weight));
    const int64_t power = m_Game->PlayerData()->Power();
    // Delivered by a direct call, with no walk to the finish; the player's power was read just
    // before, so any payment would show.
    EXPECT_TRUE(weight.DeliverToOwner());
    EXPECT_FALSE(partner.IsCarrying(weight));
    EXPECT_FALSE(weight.Available()) << "hidden";
    EXPECT_EQ(m_Game->PlayerData()->Power(), power);
}

TEST_F(PartnerCycle, GrowsWithItsStrengthUpToAThousand) {
    Boot();
    Partner& partner = PartnerAt(1);
    const float ratio = partner.PlayerData()->GrowthRatio();
    ASSERT_GT(ratio, 0.0f);
    struct GrowthCase {
        int64_t strength;
        float halves; ///< Strength halves that count
    };
    // The expected scale is 1 + min(strength, 1000) / 2 * ratio. Strength 999 counts 499.5 halves,
    // which whole-number division would cut to 499, and 40000 counts no more than 1000 does.
    const GrowthCase cases[] = {{1, 0.5f}, {100, 50.0f}, {999, 499.5f}, {1000, 500.0f}, {40000, 500.0f}};
    for (const GrowthCase& c : cases) {
        partner.PartnerData()->SetStrength(c.strength);
        m_Booted.Tick();
        EXPECT_NEAR(partner.CachedTransform().LocalScale().x, 1.0f + c.halves * ratio, 1e-4f) << "strength " << c.strength;
        EXPECT_EQ(partner.CachedTransform().LocalScale().y, partner.CachedTransform().LocalScale().x) << "uniformly";
    }
}

TEST_F(PartnerCycle, ItsModelWalksWhereItWalksAndFacesTheWayItFaces) {
    Boot();
    Partner& partner = Unlock();
    // After a workout, where the model took the pose of its place, whichever way the partner had walked in.
    ASSERT_TRUE(TickUntilNextCycle(partner, 150.0f));
    const glm::quat start = partner.CachedTransform().Rotation();
    float turned = 0.0f;
    int walking = 0;
    for (int frame = 0; frame < 4 * kFramesPerSecond; ++frame) {
        m_Booted.Tick();
        // During a workout the model holds the pose of its place, so it is compared with the
        // partner only outside it.
        if (partner.PlayerData()->IsTrainning())
            continue;
        ++walking;
        const Transform& model = *partner.Human();
        ASSERT_LT(glm::distance(model.Position(), partner.CachedTransform().Position()), 1e-4f) << "frame " << frame;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared; 1 means both face the same way.
        ASSERT_GT(std::abs(glm::dot(model.Rotation(), partner.CachedTransform().Rotation())), 0.9999f) << "frame " << frame;
        turned = std::max(turned, 1.0f - std::abs(glm::dot(start, partner.CachedTransform().Rotation())));
    }
    // Without this the loop could pass having skipped nearly all of its 240 frames as workout.
    EXPECT_GT(walking, kFramesPerSecond) << "it walked its task cycle";
    EXPECT_GT(turned, 1e-3f) << "and turned on the way";
}

TEST_F(PartnerCycle, LooksForWeightsToPickUpEveryTenthFrame) {
    Boot();
    Partner& partner = PartnerAt(0);
    partner.PartnerData()->SetIsUnlocked(true); // standing still at its place, but picking up
    const PhysicsWorld& physics = *PhysicsWorld::Of(m_Booted.GetWorld());
    // Two places with a weight in reach each, far enough apart that the second finds none of the first.
    std::vector<glm::vec3> spots;
    for (Weight* weight : WaitingWeights(*m_Root)) {
        glm::vec3 spot = weight->CachedTransform().Position();
        spot.y = 0.0f;
        // True for the first place, as there is none yet to be near to.
        const bool apart = std::all_of(spots.begin(), spots.end(), [&](const glm::vec3& s) { return FlatDistance(s, spot) > 6.0f; });
        if (apart && !WeightsInReach(physics, spot).empty())
            spots.push_back(spot);
        if (spots.size() == 2)
            break;
    }
    ASSERT_EQ(spots.size(), 2u);
    partner.CachedTransform().SetPosition(spots[0]);
    int frame = 0;
    // The looks may fall on any frame of the ten, so the first wait allows a little more than one
    // full interval.
    for (; frame < 12 && Carried(partner) == 0; ++frame)
        m_Booted.Tick();
    ASSERT_EQ(Carried(partner), 1u) << "a weight in reach is taken within ten frames";
    // The counter goes up after each tick, so it holds the number of ticks run, including the one
    // that took the weight. It is not reset: a first catch at 4 puts the next look at 14, a
    // difference of 10.
    const int first = frame;
    partner.CachedTransform().SetPosition(spots[1]);
    for (; frame < 40 && Carried(partner) == 1; ++frame)
        m_Booted.Tick();
    ASSERT_GT(Carried(partner), 1u) << "the weights at the second place are taken";
    EXPECT_EQ(frame - first, 10) << "the next look is ten frames after the last";
}

} // namespace
} // namespace hh::game
