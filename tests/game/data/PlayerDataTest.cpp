/*
 * Pins down the arithmetic and record keeping of a player: strength measured against the level
 * gives the cost of a repetition, the load capacity and the moment the next level opens, while
 * power-ups change speed and capacity for a time. Several tests build their record through one
 * helper that attaches level data, then compare it with tables of edge values up to the 64-bit
 * limit. The last test joins a record to a save store, where setting, watching and ending the
 * frame, in that order, decide what is written.
 */
#include "game/data/PlayerData.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/storage/SaveStore.h"
#include "game/common/Constant.h"
#include "game/data/GameDataFixture.h"
#include "game/data/UserGameDataComponent.h"
#include "support/CurrentGame.h"

namespace hh::game {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int32_t kHero = 18000;

using PlayerDataFixture = test::GameDataFixture;

// Strength goes in through the setter because the constructor reads 0 as "not saved" and takes the
// row's base instead; the cases with strength 0 would otherwise run with 1.
PlayerData Player(int64_t strength, int32_t level, int64_t power = 0) {
    PlayerData player(1, kHero, 1, power);
    player.SetStrength(strength);
    player.SetLevelData(std::make_shared<LevelData>(-1, 80000, level));
    return player;
}

TEST_F(PlayerDataFixture, ConstructionTakesTheRowAndPlainInitialValues) {
    const PlayerData fresh(1, kHero, 0, 77);
    EXPECT_EQ(fresh.Strength(), 1) << "no saved strength takes the row's BaseStrength";
    EXPECT_EQ(fresh.Power(), 77);
    EXPECT_EQ(fresh.Name(), "Hero");
    EXPECT_FLOAT_EQ(fresh.BaseMoveSpeed(), 5.5f);
    EXPECT_FLOAT_EQ(fresh.GrowthRatio(), 0.1f);
    EXPECT_FLOAT_EQ(fresh.StrengthRatio(), 1.2f);
    EXPECT_FLOAT_EQ(fresh.WorkoutCooldown(), 0.75f);
    EXPECT_FLOAT_EQ(fresh.GenRewardItemInterval(), 20.0f);
    EXPECT_EQ(fresh.BodyShapeValue(), 100);
    EXPECT_TRUE(fresh.WorkoutReady());
    EXPECT_EQ(fresh.GuideStep(), 0);
    EXPECT_EQ(fresh.GetLevelData(), nullptr);
    EXPECT_TRUE(fresh.PowerUpDic().empty());
    // The four kinds have an empty entry from the start, so at(type) finds them before a power-up
    // was ever collected.
    ASSERT_EQ(fresh.PowerUpDataDic().size(), 4u);
    for (int64_t type = 1; type <= 4; ++type)
        EXPECT_TRUE(fresh.PowerUpDataDic().at(type).empty()) << type;

    // 3000000000 is above 2147483647, so a strength narrowed to 32 bits on the way in would show
    // here.
    EXPECT_EQ(PlayerData(1, kHero, 3000000000, 0).Strength(), 3000000000) << "a saved strength is kept in full";

    const PlayerData unknown(1, 12345, 50, 99);
    EXPECT_EQ(unknown.Name(), "You");
    EXPECT_EQ(unknown.Strength(), 0);
    EXPECT_EQ(unknown.Power(), 0) << "without a row nothing of the arguments is taken";
    EXPECT_FLOAT_EQ(unknown.BaseMoveSpeed(), 0.0f);
}

TEST_F(PlayerDataFixture, RepetitionCostAndCapacity) {
    struct Case {
        int64_t strength;
        int32_t level;
        int64_t nextLevelPower;
        int64_t maxWeight;
    };
    // The ordinary rows fit 13 (cost) and 4.5 (capacity) times 2^(4 × level + 5 × ratio),
    // truncated, where the ratio is how far strength stands between the level's base and the next
    // one. Level 1 runs from 100 to 250, so strength 50 has the ratio -50 / 150 = -1/3: the cost
    // is 13 × 2^(7/3) = 65.5, cut to 65, while the capacity takes the ratio as 0 and gives 4.5 ×
    // 16 = 72.
    const Case cases[] = {
        {0, 0, 13, 4},
        {100, 0, 416, 144},
        {100, 1, 208, 72},
        {250, 1, 6656, 2304},
        {99, 0, 401, 139},
        {1, 0, 13, 4},
        // Below the level's base: the cost uses the negative ratio, the capacity clamps it at 0.
        {50, 1, 65, 72},
        {0, 1, 20, 72},
        // 2^60 × 13 is past the 64-bit range; 2^60 × 4.5 is not.
        {LevelData::GetLevelStrengthBase(15), 15, kMax, 5188146770730811392},
        {LevelData::GetLevelStrengthBase(40), 40, kMax, kMax},
        {kMax, std::numeric_limits<int32_t>::max(), kMax, kMax},
        // A corrupt negative level has a zero span: 0/0 is NaN and must read as 0, not as garbage.
        {0, -2, 0, 0},
        {5, -2, kMax, kMax},
    };
    for (const Case& c : cases) {
        const PlayerData player = Player(c.strength, c.level);
        EXPECT_EQ(player.NextLevelPower(), c.nextLevelPower) << "strength " << c.strength << " level " << c.level;
        EXPECT_EQ(player.MaxWeight(), c.maxWeight) << "strength " << c.strength << " level " << c.level;
    }
}

TEST(PlayerDataCarry, StrengthToCarryIsTheLeastStrengthWhoseCapacityHoldsTheMass) {
    struct Case {
        int64_t mass;
        int32_t level;
        int64_t strength;
    };
    // Level 0: capacity 4 at strength 0, 144 at 100; level 1 starts at 72; the capacity saturates at the largest
    // value from strength 1217 of level 0.
    const Case cases[] = {{0, 0, 0}, {4, 0, 0}, {5, 0, 4}, {8, 0, 17}, {144, 0, 100}, {72, 1, 0}, {2304, 1, 250},
                          {kMax, 0, 1217}};
    // Mass 5 at level 0 shows the rounding: strength 4 carries 4.5 × 2^0.2 = 5.17, cut to 5, while
    // strength 3 carries 4.99, cut to 4, so 4 is the least that will do.
    for (const Case& c : cases) {
        const int64_t strength = PlayerData::StrengthToCarry(c.mass, c.level);
        EXPECT_EQ(strength, c.strength) << "mass " << c.mass << " level " << c.level;
        // Strength 0 has no smaller neighbour to compare with: the capacity clamps a negative
        // ratio, so -1 would carry as much as 0 and the second check below would fail.
        if (strength == kMax || strength == 0)
            continue;
        EXPECT_GE(PlayerData::MaxWeightAt(strength, c.level), c.mass) << "mass " << c.mass;
        EXPECT_LT(PlayerData::MaxWeightAt(strength - 1, c.level), c.mass) << "mass " << c.mass;
    }
}

TEST_F(PlayerDataFixture, CanWorkoutWhenPowerPaysTheRepetition) {
    EXPECT_TRUE(Player(100, 0, 416).CanWorkout());
    EXPECT_FALSE(Player(100, 0, 415).CanWorkout());
    // The cost at level 40 is cut off at the largest 64-bit value, so one Power less than that
    // still does not pay for it.
    EXPECT_FALSE(Player(LevelData::GetLevelStrengthBase(40), 40, kMax - 1).CanWorkout());
    EXPECT_TRUE(Player(LevelData::GetLevelStrengthBase(40), 40, kMax).CanWorkout());
}

TEST_F(PlayerDataFixture, TitlesInStepsOf80) {
    struct Case {
        int64_t strength;
        const char* title;
    };
    // Both sides of a step are listed: 1039 / 80 is 12 and 1040 / 80 is 13, which is the last
    // title. From 1120 on the step number would run past the titles, and a negative strength would
    // fall before them, so both ends hold on to the nearest title.
    const Case cases[] = {{-5, "Noob"},         {0, "Noob"},        {79, "Noob"},       {80, "Underweight"},
                          {159, "Underweight"}, {160, "Weakling"},  {1039, "God Like"}, {1040, "Superman"},
                          {1119, "Superman"},   {1120, "Superman"}, {kMax, "Superman"}};
    for (const Case& c : cases)
        EXPECT_EQ(Player(c.strength, 0).Title(), c.title) << "strength " << c.strength;
}

TEST_F(PlayerDataFixture, NextLevelOpensExactlyAtTheThreshold) {
    // Strength 500 is far past the 100 that opens the next level from level 0, so it is the
    // missing level record that keeps it shut.
    EXPECT_FALSE(PlayerData(1, kHero, 500, 0).NextLevelAvailable()) << "no level record";
    EXPECT_FALSE(Player(99, 0).NextLevelAvailable());
    EXPECT_TRUE(Player(100, 0).NextLevelAvailable());
    EXPECT_FALSE(Player(249, 1).NextLevelAvailable());
    EXPECT_TRUE(Player(250, 1).NextLevelAvailable());
}

TEST_F(PlayerDataFixture, BodyShapeValueIsClamped) {
    PlayerData player(1, kHero, 1, 0);
    // Values outside 0 to 120 read back as the nearer bound; the bound 120 itself passes
    // unchanged.
    const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {500, 120}, {60, 60}, {120, 120}};
    for (const auto& [written, read] : cases) {
        player.SetBodyShapeValue(written);
        EXPECT_EQ(player.BodyShapeValue(), read) << written;
    }
}

TEST_F(PlayerDataFixture, PowerUpsApplyReplaceAndExpireFromNow) {
    PlayerData player = Player(100, 0);
    // The expiry is the frame's time plus 30, so the frame has to begin before the item is added:
    // 5 + 30 = 35 here, and 10 + 30 = 45 for the second pair.
    clock.BeginFrame(5.0f);
    auto shoes = std::make_shared<RewardItemData>(-1, 50000);
    player.AddRewardItem(shoes);
    EXPECT_FLOAT_EQ(shoes->ExpireTime(), 35.0f);
    EXPECT_FLOAT_EQ(player.BaseMoveSpeed(), 8.0f) << "5.5 × 1.5 truncated";

    clock.BeginFrame(10.0f);
    auto moreShoes = std::make_shared<RewardItemData>(-2, 50000);
    player.AddRewardItem(moreShoes);
    ASSERT_EQ(player.PowerUpDic().size(), 1u);
    EXPECT_EQ(player.PowerUpDic().at(Constant::RewardItemType::MoveSpeed), moreShoes);
    EXPECT_FLOAT_EQ(moreShoes->ExpireTime(), 45.0f) << "the countdown restarts";

    player.AddRewardItem(std::make_shared<RewardItemData>(-3, 50001));
    // Strength 100 at level 0 carries 144, which this item doubles.
    EXPECT_EQ(player.MaxWeight(), 288);
    EXPECT_EQ(player.NextLevelPower(), 416) << "load does not change the cost";

    player.RemoveRewardItem(*shoes);
    EXPECT_EQ(player.PowerUpDic().count(Constant::RewardItemType::MoveSpeed), 0u)
        << "removing with the replaced item still ends the running one";
    EXPECT_FLOAT_EQ(player.BaseMoveSpeed(), 5.5f);
    // The load boost is of another kind and keeps running.
    EXPECT_EQ(player.PowerUpDic().size(), 1u);
}

TEST_F(PlayerDataFixture, TheRecordWritesNothingItselfAndTheServiceSavesItsGuideStepAtTheFrameEnd) {
    // Locals are destroyed in reverse order, so the installed game goes before the component it
    // points to, and the component before the store it was built on.
    Result<SaveStore> store = SaveStore::Open(dir / "save.db");
    ASSERT_TRUE(store) << store.ErrorMessage();
    UserGameDataComponent userGameData(*store);
    const hh::test::CurrentGame withSave({.dataTable = &tables, .clock = &clock, .userGameData = &userGameData});

    auto player = std::make_shared<PlayerData>(1, kHero, 40, 500);
    player->SetGuideStep(3);
    EXPECT_EQ(player->GuideStep(), 3);
    EXPECT_FALSE(store->Read("Player").Exists(Constant::UserGameData::GuideStep)) << "no I/O in the record";
    // The step was set before the watching began and is still written at the next frame end, so
    // the service does not depend on seeing the change happen.
    userGameData.WatchPlayer(player);
    userGameData.EndFrame(0.0);
    EXPECT_EQ(*store->Read("Player").GetInt32(Constant::UserGameData::GuideStep), 3);
    // A second, negative value shows that a later change replaces the saved one and that -1 is
    // stored as it is.
    player->SetGuideStep(-1);
    userGameData.EndFrame(0.1);
    EXPECT_EQ(*store->Read("Player").GetInt32(Constant::UserGameData::GuideStep), -1);
}

} // namespace
} // namespace hh::game
