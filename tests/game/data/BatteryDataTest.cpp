/*
 * Checks the battery's arithmetic on its own and then its way into a save file. The plain tests
 * drive a BatteryData record through capacity limits, saturation and level changes. The fixture
 * tests hand a shared record to UserGameDataComponent, change it, end a frame and reopen the
 * store, so what they compare has been read back from disk.
 */
#include "game/data/BatteryData.h"

#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/storage/SaveStore.h"
#include "game/common/Constant.h"
#include "game/data/UserGameDataComponent.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int32_t kBattery = 40000;

// Only level and stored power vary between tests; the other two constructor arguments stay fixed.
BatteryData Battery(int32_t level, int64_t storedPower = 0) { return BatteryData(-1, kBattery, level, storedPower); }

TEST(BatteryData, CapacityAndUpgradeCostGrowWithTheLevel) {
    struct Case {
        int32_t level;
        int64_t maxCapacity;
        int64_t nextLevelPower;
    };
    // Capacity grows by about 1.39 per level (240, 334, 466), and the upgrade cost stays below it,
    // so a full battery can pay. At level 200 the growth would pass the 64-bit range, so both
    // values stop at kMax. Level 0 costs nothing and is not enabled.
    const Case cases[] = {{0, 240, 0},    {1, 334, 104},    {2, 466, 145},
                          {5, 1266, 395}, {10, 6685, 2089}, {200, kMax, kMax}};
    for (const Case& c : cases) {
        const BatteryData battery = Battery(c.level);
        EXPECT_EQ(battery.MaxCapacity(), c.maxCapacity) << "level " << c.level;
        EXPECT_EQ(battery.NextLevelPower(), c.nextLevelPower) << "level " << c.level;
        EXPECT_EQ(battery.Enable(), c.level > 0) << "level " << c.level;
    }
}

TEST(BatteryData, ConstructionKeepsTheSavedValuesUnclamped) {
    const BatteryData saved = Battery(1, 1000);
    EXPECT_EQ(saved.Level(), 1);
    EXPECT_EQ(saved.StoredPower(), 1000) << "only writes go through the capacity limit";
    // 1000 is above the level 1 capacity of 334, so full means at or above capacity, not equal to
    // it.
    EXPECT_TRUE(saved.IsFull());
}

TEST(BatteryData, StoredPowerIsClampedToCapacityAndNeverNegative) {
    struct Case {
        int64_t written;
        int64_t stored;
    };
    // Level 1 holds 334: that value is kept, 335 is cut to it, and anything below zero becomes 0.
    const Case cases[] = {{0, 0}, {333, 333}, {334, 334}, {335, 334}, {1000, 334}, {kMax, 334}, {-1, 0},
                          {std::numeric_limits<int64_t>::min(), 0}};
    for (const Case& c : cases) {
        BatteryData battery = Battery(1);
        battery.SetStoredPower(c.written);
        EXPECT_EQ(battery.StoredPower(), c.stored) << "written " << c.written;
        EXPECT_EQ(battery.IsFull(), c.stored >= 334) << "written " << c.written;
    }
}

TEST(BatteryData, PaymentsSaturateInsteadOfWrapping) {
    // At this level the capacity is kMax itself, so clamping after the sum would come too late:
    // kMax - 5 + 10 has to saturate in the addition.
    BatteryData huge = Battery(200, kMax - 5);
    EXPECT_EQ(huge.AddStoredPower(10), kMax) << "a sum past the 64-bit range stays at the top";
    EXPECT_EQ(huge.AddStoredPower(kMax), kMax);

    // 300 + 20 gives 320, another 20 would give 340 and is cut to 334, and taking 1000 away stops
    // at 0.
    BatteryData small = Battery(1, 300);
    EXPECT_EQ(small.AddStoredPower(20), 320);
    EXPECT_EQ(small.AddStoredPower(20), 334) << "Power above capacity is lost";
    EXPECT_EQ(small.AddStoredPower(-1000), 0) << "a negative payment cannot leave a debt";
}

TEST(BatteryData, AnUpgradeRaisesTheCapacityTheStoreKeeps) {
    BatteryData battery = Battery(1);
    battery.SetStoredPower(400);
    EXPECT_EQ(battery.StoredPower(), 334);
    // Level 2 holds 466, so the 334 kept so far no longer fills it and the same write of 400 now
    // fits.
    battery.SetLevel(2);
    EXPECT_FALSE(battery.IsFull());
    battery.SetStoredPower(400);
    EXPECT_EQ(battery.StoredPower(), 400);
}

/// A save file in a temp dir with the progress service watching a battery; Reopen reads it as the next run would.
struct BatterySaveFixture : ::testing::Test {
    // The declaration order matters: userGameData works on the store and the store's file lies in
    // dir, so destruction in reverse order takes down each user before what it uses.
    hh::test::TempDir dir;
    std::optional<SaveStore> store;
    std::optional<UserGameDataComponent> userGameData;
    double now = 0.0;

    BatterySaveFixture() { Reopen(); }

    // Drops the component before the store it refers to, and both before the file is opened again.
    // A failed open returns early and leaves both empty. The assertion needs a function returning
    // void, which a constructor is not.
    void Reopen() {
        userGameData.reset();
        store.reset();
        Result<SaveStore> opened = SaveStore::Open(dir / "save.db");
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        store.emplace(std::move(*opened));
        userGameData.emplace(*store);
        userGameData->InitUserGameData();
    }

    // A reopened fixture has a new component that watches nothing, so tests call this again after
    // each Reopen.
    std::shared_ptr<BatteryData> Watched(int32_t level) {
        auto battery = std::make_shared<BatteryData>(Battery(level));
        userGameData->WatchBattery(battery);
        return battery;
    }
    // Time moves on by a sixtieth of a second before each call, so the component sees it rise from
    // frame to frame.
    void EndFrame() { userGameData->EndFrame(now += 1.0 / 60.0); }
    UserBatteryGameData Saved() { return userGameData->GetUserBatteryGameData(); }
};

TEST_F(BatterySaveFixture, TheRecordWritesNothingItselfAndItsChangesReachTheFileAtTheFrameEnd) {
    std::shared_ptr<BatteryData> battery = Watched(0);
    battery->RaiseLevel();
    EXPECT_FALSE(store->Read("Battery").Exists(Constant::UserBatteryGameData::Level)) << "no I/O in the record";
    EndFrame();
    Reopen();
    EXPECT_EQ(Saved().Level, 1);

    battery = Watched(1);
    // 200 + 200 is 400, which level 1 cuts to 334.
    battery->PayIn(200);
    battery->PayIn(200);
    EndFrame();
    Reopen();
    EXPECT_EQ(Saved().StoredPower, 334) << "the capped sum is what is saved";

    battery = Watched(1);
    battery->SetStoredPower(334);
    // Returns the whole content and leaves zero behind; the zero has to reach the file too, or the
    // next run would find the old 334.
    EXPECT_EQ(battery->TakeAll(), 334);
    EXPECT_EQ(battery->StoredPower(), 0);
    EndFrame();
    Reopen();
    EXPECT_EQ(Saved().StoredPower, 0);
    EXPECT_EQ(Saved().Level, 1);
}

TEST_F(BatterySaveFixture, TheLevelStopsAtTheTopOfItsRange) {
    // One more level would overflow int32_t, so RaiseLevel has to leave the value where it is.
    std::shared_ptr<BatteryData> battery = Watched(std::numeric_limits<int32_t>::max());
    battery->RaiseLevel();
    EXPECT_EQ(battery->Level(), std::numeric_limits<int32_t>::max());
    EndFrame();
    Reopen();
    EXPECT_EQ(Saved().Level, std::numeric_limits<int32_t>::max());
}

} // namespace
} // namespace hh::game
