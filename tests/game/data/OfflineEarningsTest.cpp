/*
 * Checks how much Power partners earn while the game is closed, by running
 * OfflineEarnings::Compute over a table of absences, partners and battery states against a fixed
 * present time. The fixture supplies the player row the partners are built from, and one loop
 * turns each table entry into fresh objects, so no state passes between cases. Counted seconds and
 * paid Power are compared separately, because time can count while nothing is earned.
 */
#include "game/data/OfflineEarnings.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/BatteryData.h"
#include "game/data/GameDataFixture.h"
#include "game/data/PartnerData.h"

namespace hh::game {
namespace {

constexpr int64_t kNow = 1'800'000'000; // a wall-clock second in 2027

struct OfflineEarningsFixture : test::GameDataFixture {
    OfflineEarningsFixture() { AddRows<DRPlayer>({"\t18001\tBuddy\t4.5\t3\t1\t2\t0.5\t0.002\t25"}); }

    // The partner refers to row 18001, so the fixture's constructor has to add that row first.
    static std::shared_ptr<PartnerData> Partner(int64_t strength, bool unlocked) {
        auto partner = std::make_shared<PartnerData>(-2, 18001, strength, unlocked);
        partner->SetLevelData(std::make_shared<LevelData>(-1, 80000, 0));
        return partner;
    }
};

struct AwayCase {
    const char* name;
    // Empty when the save holds no time; a value later than kNow plays a clock set backwards.
    std::optional<int64_t> lastSeen;
    std::vector<bool> unlocked; ///< one partner of strength 1 (191 Power a minute) per entry
    int32_t batteryLevel;
    int64_t stored;
    // Time that counts: 0 below a minute, 7200 at most. A locked partner or a full battery leaves
    // it as it is and lowers the Power alone.
    int64_t seconds;
    // The battery's free room caps this. At level 1 it holds 334, so 300 stored leaves 334 - 300 =
    // 34, although two hours would earn 191 × 120 = 22920.
    int64_t power;
};

TEST_F(OfflineEarningsFixture, PartnersEarnWhatTheirCyclesWouldFromAMinuteUpToTwoHoursAndTheBatterysRoom) {
    const AwayCase cases[] = {
        {"a save that never kept the time", std::nullopt, {true}, 20, 0, 0, 0},
        {"a clock set backwards", kNow + 3600, {true}, 20, 0, 0, 0},
        {"no time away", kNow, {true}, 20, 0, 0, 0},
        {"a restart a second later", kNow - 1, {true}, 20, 0, 0, 0},
        {"just short of a minute", kNow - 59, {true}, 20, 0, 0, 0},
        {"a minute", kNow - 60, {true}, 20, 0, 60, 191},
        {"ten minutes, one partner", kNow - 600, {true}, 20, 0, 600, 1910},
        {"ten minutes, a locked partner earns nothing", kNow - 600, {false}, 20, 0, 600, 0},
        {"ten minutes, two partners", kNow - 600, {true, true}, 20, 0, 600, 3820},
        {"two hours", kNow - 7200, {true}, 20, 0, 7200, 22920},
        {"a day counts two hours", kNow - 86400, {true}, 20, 0, 7200, 22920},
        {"a small battery", kNow - 7200, {true}, 1, 0, 7200, 334},
        {"a battery half full", kNow - 7200, {true}, 1, 300, 7200, 34},
        {"a full battery", kNow - 7200, {true}, 1, 334, 7200, 0},
    };
    for (const AwayCase& c : cases) {
        std::vector<std::shared_ptr<PartnerData>> partners;
        for (bool unlocked : c.unlocked)
            partners.push_back(Partner(1, unlocked));
        const BatteryData battery(-3, 40000, c.batteryLevel, c.stored);
        const OfflineEarnings earned = OfflineEarnings::Compute(c.lastSeen, kNow, partners, battery);
        EXPECT_EQ(earned.Seconds, c.seconds) << c.name;
        EXPECT_EQ(earned.Power, c.power) << c.name;
    }
}

} // namespace
} // namespace hh::game
