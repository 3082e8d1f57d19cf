// Partners work on while the game is closed: a run that starts from a save whose last-seen time lies hours back
// pays what they earned, as the report and the save show; a clock set back pays nothing and moves nothing back, and
// a restart within the minute is no absence: nothing paid, no welcome back.
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/SaveStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

int64_t WallNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// A save with partner 0 unlocked at strength 1 (191 Power a minute on level 0), a battery of the level, and the
/// game last seen at that wall-clock second.
void WriteSave(const TempDir& data, int32_t batteryLevel, int64_t lastSeen) {
    auto store = SaveStore::Open(data / "save.db");
    ASSERT_TRUE(store) << store.ErrorMessage();
    SaveWriter player = store->Write("Player");
    player.SetInt32("UserGameData.Level", 0);
    player.SetInt64("UserGameData.Strength", 30);
    player.SetInt64("UserGameData.Power", 0);
    player.SetInt32("UserGameData.GuideStep", -1);
    player.SetInt64("UserGameData.LastSeen", lastSeen);
    ASSERT_TRUE(player.Commit());
    SaveWriter partner = store->Write("Partner_0");
    partner.SetInt64("UserPartnerGameData.Strength", 1);
    partner.SetBool("UserPartnerGameData.IsUnlocked", true);
    ASSERT_TRUE(partner.Commit());
    SaveWriter battery = store->Write("Battery");
    battery.SetInt32("UserBatteryGameData.Level", batteryLevel);
    battery.SetInt64("UserBatteryGameData.StoredPower", 0);
    ASSERT_TRUE(battery.Commit());
}

std::optional<int64_t> SavedLastSeen(const TempDir& data) {
    auto store = SaveStore::Open(data / "save.db");
    EXPECT_TRUE(store) << store.ErrorMessage();
    int64_t seconds = 0;
    if (!store || !store->Read("Player").TryGetInt64("UserGameData.LastSeen", seconds))
        return std::nullopt;
    return seconds;
}

struct AwayCase {
    const char* name;
    int64_t awaySeconds; ///< negative: the clock was set back since the last run
    int32_t batteryLevel;
    int64_t seconds;
    int64_t power;
};

TEST(OfflineEarnings, ReturningHoursLaterPaysThePartnersWorkUpToTwoHoursAndTheBatteryAndABackwardClockOrARestartNothing) {
    const AwayCase cases[] = {
        {"two hours with room in a big battery", 2 * 3600 + 60, 20, 7200, 22920},
        {"a day counts two hours", 24 * 3600, 20, 7200, 22920},
        {"the first battery holds 334", 2 * 3600, 1, 7200, 334},
        {"a clock set back an hour", -3600, 20, 0, 0},
        {"a restart a second later is no absence", 1, 20, 0, 0},
        {"half a minute is no absence", 30, 20, 0, 0},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        const int64_t lastSeen = WallNow() - c.awaySeconds;
        WriteSave(data, c.batteryLevel, lastSeen);
        const int64_t started = WallNow();
        const ProgramRun run = RunProgram({"--headless", "--seconds", "1", "--data-dir", data.Path().string(),
                                           "--report", (data / "r.json").string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json report = nlohmann::json::parse(ReadFile(data / "r.json"));
        EXPECT_EQ(report["offline"], (nlohmann::json{{"seconds", c.seconds}, {"power", c.power}}));
        EXPECT_EQ(report["power"], c.power) << "paid into the player's Power";
        const std::optional<int64_t> saved = SavedLastSeen(data);
        ASSERT_TRUE(saved.has_value());
        if (c.awaySeconds < 0)
            EXPECT_EQ(*saved, lastSeen) << "the saved time does not go back";
        else
            EXPECT_GE(*saved, started) << "the run's own time is saved";
        EXPECT_EQ(report["errors"], 0);
        EXPECT_EQ(ReadFile(data / "haulhero.log").find("welcome back") != std::string::npos, c.power > 0)
            << "a welcome back exactly when something is paid";
    }
}

TEST(OfflineEarnings, AFirstRunAndARunRightAfterThePreviousPayNothing) {
    TempDir data;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const ProgramRun ran = RunProgram({"--headless", "--seconds", "1", "--data-dir", data.Path().string(),
                                           "--report", (data / "r.json").string()});
        ASSERT_EQ(ran.exitCode, 0) << ran.output;
        const nlohmann::json report = nlohmann::json::parse(ReadFile(data / "r.json"));
        EXPECT_EQ(report["offline"]["power"], 0);
        EXPECT_TRUE(SavedLastSeen(data).has_value()) << "the time is kept from the first run on";
    }
}

} // namespace
} // namespace hh::test
