/*
 * Runs a live player in a simulated world and checks how load, strength, the joystick and
 * power-ups change its speed, size and surroundings. The fixture fills the game context, names the
 * joystick and loads the reward rows before it shows the player, so these are in place when the
 * player first looks for them. Tests then either advance whole frames through the rig or call the
 * player directly when they need one exact step. Placed power-ups go through a hook into a list
 * with the clock time, which lets a test measure intervals and positions without entities being
 * shown.
 */
#include "game/entities/Player.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "framework/entity/EntityManager.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/data/DRRewardItem.h"
#include "game/data/PlayerData.h"
#include "game/data/RewardItemData.h"
#include "game/entities/Weight.h"
#include "game/ui/UIMainForm.h"
#include "support/WeightRig.h"

namespace hh::game {
namespace {

using hh::test::WeightRig;

/// A player of strength 100 (capacity 144, walking speed 5.5) on the rig's ground, steered by a joystick named
/// "Joystick"; the power-ups it places are recorded instead of shown.
struct PlayerFixture : ::testing::Test {
    WeightRig rig;
    InputAxes axes;
    Joystick* joystick = nullptr;
    // Borrowed, like the joystick: the objects behind both pointers live in the rig's world.
    Player* player = nullptr;
    struct Placed {
        double time;
        glm::vec3 position;
        int32_t typeId;
    };
    std::vector<Placed> placed;
    int nextWeight = 0;

    void SetUp() override {
        rig.gameEntry.Install({.world = &rig.world,
                               .dataTable = &rig.tables,
                               .entity = rig.entities.get(),
                               .event = &rig.events,
                               .resource = &rig.resources,
                               .tweens = &rig.tweens.Tweens(),
                               .clock = &rig.world.GetClock(),
                               .input = &axes,
                               .cable = rig.cables.get()});
        joystick = &rig.world.CreateObject("Stick").AddComponent<Joystick>();
        axes.Register(UIMainForm::JoystickName, *joystick);
        // Row 50100 lies outside the ids 50000 to 50002 that the placement test accepts, so a
        // player that drew from the whole table would be caught there.
        auto* rewardItems = rig.tables.CreateDataTable<DRRewardItem>();
        for (const char* row : {"\t50000\t\tShoes\t1\t1.5\t30", "\t50001\t\tDrink\t2\t2\t30",
                                "\t50002\t\tPowder\t3\t2\t30", "\t50100\t\tShort powder\t3\t1.5\t10"})
            ASSERT_TRUE(rewardItems->AddDataRow(std::string_view(row)));
        rig.gameEntry.context.showHooks = {.showRewardItem = [this](std::shared_ptr<RewardItemData> item) {
            placed.push_back({rig.world.GetClock().Time(), item->Position(), item->TypeId()});
        }};
        player = &rig.ShowCharacter<Player>(1, 100, {0, 0, -30});
    }

    /// Gives the player a weight of the kind, picked up as a touch would.
    void Carry(int kind) {
        // Weights appear 3 apart from x = -60 at z = 40, some 70 units from the player, so no
        // touch takes them before the direct call does. The counter runs on across load cases,
        // which keeps the places distinct.
        Weight& weight = rig.ShowWeight(kind, {float(nextWeight++) * 3.0f - 60.0f, 0, 40});
        weight.PickedUpByCharacter(*player);
    }
    glm::vec3 Where() const { return player->CachedTransform().Position(); }
};

// One load to carry and the speed expected under it, as a share of 5.5.
struct LoadCase {
    const char* name;
    std::vector<int> kinds;
    float factor; ///< of the walking speed
};

// Masses 2 (dumbbell), 30 (barbell) and 100 (tyre) against a capacity of 144.
TEST_F(PlayerFixture, WalksAtFullSpeedUpToSeventyPercentLoadAndAtSeventyPercentFromFullLoadOn) {
    const int D = WeightRig::Dumbbell, B = WeightRig::Barbell, T = WeightRig::Tyre;
    // The factor is 1 up to a load of 0.7, then 1 - load + 0.7, and never below 0.7. With T and
    // nine D the mass is 118, the load 0.819 and the factor 0.881, so the speed is about 4.84. The
    // two ends meet the straight parts: 0.7 gives 1 and 1.0 gives 0.7.
    const LoadCase cases[] = {
        {"nothing", {}, 1.0f},
        {"29 %", {B, D, D, D, D, D, D}, 1.0f},
        {"69 %", {T}, 1.0f},
        {"82 %", {T, D, D, D, D, D, D, D, D, D}, 1.0f - 118.0f / 144.0f + 0.7f},
        {"100 %", {T, B, D, D, D, D, D, D, D}, 0.7f},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        player->RemoveAllWeights();
        for (int kind : c.kinds)
            Carry(kind);
        EXPECT_NEAR(player->GetSpeed(), 5.5f * c.factor, 1e-4f);
    }
    // The last case's weights are still carried, so the load becomes 144 / 36 = 4. The sloping
    // formula would give -2.3 here, which shows that the factor stops at 0.7.
    player->PlayerData()->SetStrength(60); // the capacity falls to 36 under the 144 carried
    EXPECT_NEAR(player->GetSpeed(), 5.5f * 0.7f, 1e-4f) << "400 %";
}

TEST_F(PlayerFixture, TheJoystickWalksThePlayerSlowerUnderFullLoad) {
    joystick->SetKeyboardAxes(1, 0);
    const glm::vec3 start = Where();
    rig.RunFor(1.0f);
    const float free = Where().x - start.x;
    // Full load would give 3.85, so a tolerance of 0.3 cannot confuse the two speeds.
    EXPECT_NEAR(free, 5.5f, 0.3f) << "one second at full speed";
    EXPECT_TRUE(player->PlayerData()->IsRunning());
    EXPECT_NEAR(Where().z, start.z, 0.05f) << "straight along the stick";

    // The stick is centred while the weights are added, so the loaded walk starts from rest. The
    // list adds up to 100 + 30 + 7 × 2 = 144, exactly the capacity.
    joystick->SetKeyboardAxes(0, 0);
    for (int kind : {WeightRig::Tyre, WeightRig::Barbell, WeightRig::Dumbbell, WeightRig::Dumbbell,
                     WeightRig::Dumbbell, WeightRig::Dumbbell, WeightRig::Dumbbell, WeightRig::Dumbbell,
                     WeightRig::Dumbbell})
        Carry(kind);
    rig.RunFor(0.2f);
    EXPECT_FALSE(player->PlayerData()->IsRunning());
    joystick->SetKeyboardAxes(-1, 0);
    const glm::vec3 loadedStart = Where();
    rig.RunFor(1.0f);
    EXPECT_NEAR(loadedStart.x - Where().x, 5.5f * 0.7f, 0.3f) << "full load: 70 % of the speed";
}

TEST_F(PlayerFixture, AStickInsideTheThresholdLeavesThePlayerStanding) {
    joystick->SetKeyboardAxes(0.009f, 0.0f);
    const glm::vec3 start = Where();
    rig.RunFor(0.5f);
    EXPECT_FALSE(player->PlayerData()->IsRunning());
    EXPECT_NEAR(glm::length(Where() - start), 0.0f, 0.01f);
}

TEST_F(PlayerFixture, GrowsWithStrengthUpToAThousand) {
    // The ratio is read from the player's data, so the expected sizes follow it. Half the strength
    // is multiplied by it, and strength counts only up to 1000: 5000 gives the same 1 + 500 ×
    // ratio.
    const float growth = player->PlayerData()->GrowthRatio();
    for (auto [strength, scale] : {std::pair<int64_t, float>{0, 1.0f}, {100, 1.0f + 50 * growth},
                                   {1000, 1.0f + 500 * growth}, {5000, 1.0f + 500 * growth}}) {
        player->PlayerData()->SetStrength(strength);
        rig.Pump();
        EXPECT_FLOAT_EQ(player->CachedTransform().LocalScale().x, scale) << "strength " << strength;
    }
}

TEST_F(PlayerFixture, PlacesAPowerUpEveryTwentySecondsNearItself) {
    // The third power-up comes just after 60 s and a fourth would need about 80 s, so 61 s gives
    // exactly three.
    rig.RunFor(61.0f);
    ASSERT_EQ(placed.size(), 3u);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        const double previous = i == 0 ? 0.0 : placed[i - 1].time;
        EXPECT_NEAR(placed[i].time - previous, 20.0, 0.05) << "20 s, plus the frame that passes the test";
        // Nothing moves the stick, so the player still stands where it stood at each placement.
        const glm::vec3 offset = placed[i].position - Where();
        EXPECT_GE(offset.x, -8.0f);
        EXPECT_LE(offset.x, 7.0f);
        EXPECT_GE(offset.z, -8.0f);
        EXPECT_LE(offset.z, 7.0f);
        EXPECT_EQ(offset.x, std::round(offset.x)) << "whole steps";
        EXPECT_GE(placed[i].typeId, 50000);
        EXPECT_LE(placed[i].typeId, 50002);
    }
    ASSERT_NE(player->CurrentActiveRewardItemData(), nullptr);
    EXPECT_EQ(player->CurrentActiveRewardItemData()->Position(), placed.back().position);
}

TEST_F(PlayerFixture, PowerUpsLandInsideTheIsland) {
    // Close to the island's edge, offsets of -8 to 7 alone would reach x = 34 and z = 6. The
    // limits of 28 and -2 therefore have to come from the placement, while 19 is simply 27 - 8.
    player->CachedTransform().SetPosition({27, 0, -1});
    for (int i = 0; i < 40; ++i) {
        player->UpdateGenRewardItem(25.0f); // passes the interval
        player->UpdateGenRewardItem(0.0f);  // places
    }
    ASSERT_EQ(placed.size(), 40u);
    for (const Placed& p : placed) {
        EXPECT_LE(p.position.x, 28.0f);
        EXPECT_GE(p.position.x, 19.0f);
        EXPECT_LE(p.position.z, -2.0f);
    }
}

TEST_F(PlayerFixture, ATakenPowerUpEndsInTheFirstFramePastItsTimeAndTwoEndingTogetherBothGo) {
    rig.RunFor(5.0f);
    auto shoes = std::make_shared<RewardItemData>(-1, 50000);
    shoes->SetTime(10.0f);
    auto powder = std::make_shared<RewardItemData>(-2, 50002);
    powder->SetTime(10.0f);
    player->PickUpPowerUp(shoes);
    player->PickUpPowerUp(powder);
    const float expiry = shoes->ExpireTime();
    EXPECT_FLOAT_EQ(powder->ExpireTime(), expiry);
    EXPECT_EQ(player->PlayerData()->PowerUpDic().size(), 2u);
    // Looks one frame ahead, so the clock is still within the expiry whenever the count is
    // checked.
    while (rig.world.GetClock().Time() + 1.0 / 60.0 <= expiry) {
        rig.Pump();
        ASSERT_EQ(player->PlayerData()->PowerUpDic().size(), 2u) << "still running at " << rig.world.GetClock().Time();
    }
    // The next frames carry the clock past the expiry: the first of them ends both.
    while (rig.world.GetClock().Time() <= expiry)
        rig.Pump();
    EXPECT_TRUE(player->PlayerData()->PowerUpDic().empty()) << "at " << rig.world.GetClock().Time();
}

TEST_F(PlayerFixture, APowerUpOfTheMoveSpeedKindSpeedsTheWalk) {
    player->PickUpPowerUp(std::make_shared<RewardItemData>(-1, 50000));
    EXPECT_FLOAT_EQ(player->GetSpeed(), 8.0f) << "5.5 × 1.5, truncated";
}

} // namespace
} // namespace hh::game
