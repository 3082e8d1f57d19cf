/*
 * Checks that progress survives from one run to the next and that odd stored values are read as
 * valid ones. The fixture keeps a save store with the progress service built over it; Launch
 * closes both and opens the same file again, which takes a test from live values to saved ones.
 * The Watched helpers fill a record from the live progress and hand it to the service; from then
 * on the record is the progress, and EndFrame moves the clock and lets the service commit. Tests
 * also use the store directly, to see what the file holds or to plant values before a Launch.
 */
#include "game/data/UserGameDataComponent.h"

#include <sqlite3.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "game/data/LevelData.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/common/Constant.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

namespace Keys = Constant::UserGameData;

struct UserGameDataFixture : ::testing::Test {
    hh::test::TempDir dir;
    std::optional<SaveStore> store;
    std::optional<UserGameDataComponent> userGameData;
    // Only ever moves forward, even across Launch, so a new service simply starts at a later time.
    double now = 0.0;

    UserGameDataFixture() { Launch(); }

    /// Opens the save file as a new run of the game does and writes the defaults.
    void Launch(const std::string& vfs = {}) {
        // The service goes first because it was built over *store, and both go before the file is
        // opened again. Swapping the two resets would leave the service over a destroyed store for
        // a moment.
        userGameData.reset();
        store.reset();
        Result<SaveStore> opened = SaveStore::Open(dir / "save.db", vfs);
        // A failed assertion only returns from Launch, leaving both optionals empty; the caller is
        // not stopped by it.
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        store.emplace(std::move(*opened));
        userGameData.emplace(*store);
        userGameData->InitUserGameData();
    }

    /// A player record built from the live progress, as a level start builds it, and watched.
    std::shared_ptr<PlayerData> WatchedPlayer() {
        // Comes from the service and not from the file, so values that haven't been saved yet
        // carry over into the new record.
        const UserGameData live = userGameData->GetLocalUserGameData();
        auto player = std::make_shared<PlayerData>(1, 18000, live.Strength, live.Power);
        player->SetStrength(live.Strength); // without the player table the record starts from nothing
        player->SetPower(live.Power);
        player->SetGuideStep(live.GuideStep);
        userGameData->WatchPlayer(player);
        return player;
    }
    // Each index gets its own pair of ids: index 0 uses -2 and 18001, index 1 uses -3 and 18002.
    // The record must hold the live strength before it is watched.
    std::shared_ptr<PartnerData> WatchedPartner(int32_t index) {
        const UserPartnerGameData live = userGameData->GetUserPartnerGameData(index);
        auto partner = std::make_shared<PartnerData>(-2 - index, 18001 + index, live.Strength, live.IsUnlocked);
        partner->SetStrength(live.Strength);
        userGameData->WatchPartner(index, partner);
        return partner;
    }
    std::shared_ptr<BatteryData> WatchedBattery() {
        const UserBatteryGameData live = userGameData->GetUserBatteryGameData();
        auto battery = std::make_shared<BatteryData>(-9, 40000, live.Level, live.StoredPower);
        userGameData->WatchBattery(battery);
        return battery;
    }
    /// One frame's end.
    void EndFrame(double seconds = 1.0 / 60.0) { userGameData->EndFrame(now += seconds); }
};

TEST_F(UserGameDataFixture, FirstLaunchWritesThirtyTwoBitDefaultsAndEmptyRoots) {
    const SaveReader player = store->Read("Player");
    const std::pair<std::string_view, int32_t> defaults[] = {
        {Keys::Level, 0}, {Keys::Strength, 1}, {Keys::Power, 0}, {Keys::GuideStep, 0}};
    // The stored width is checked along with the value, since a value that reads correctly could
    // still have been written as 64 bits.
    for (const auto& [key, value] : defaults) {
        EXPECT_EQ(player.StoredKind(key), SaveKind::Int32) << key;
        EXPECT_EQ(*player.GetInt32(key), value) << key;
    }
    // The roots exist but hold no values, so the zeros and the false read further down are what
    // the service returns for missing keys, not something saved.
    for (const char* root : {"Partner_0", "Partner_1", "Battery"}) {
        const SaveReader reader = store->Read(root);
        EXPECT_TRUE(reader.RootExists()) << root;
        EXPECT_FALSE(reader.Exists(Constant::UserPartnerGameData::Strength)) << root;
        EXPECT_FALSE(reader.Exists(Constant::UserBatteryGameData::Level)) << root;
    }
    const UserGameData data = userGameData->GetLocalUserGameData();
    EXPECT_EQ(data.Level, 0);
    EXPECT_EQ(data.Strength, 1);
    EXPECT_EQ(data.Power, 0);
    EXPECT_EQ(data.GuideStep, 0);
    const UserPartnerGameData partner = userGameData->GetUserPartnerGameData(0);
    EXPECT_EQ(partner.Strength, 0);
    EXPECT_FALSE(partner.IsUnlocked);
    const UserBatteryGameData battery = userGameData->GetUserBatteryGameData();
    EXPECT_EQ(battery.Level, 0);
    EXPECT_EQ(battery.StoredPower, 0);
}

TEST_F(UserGameDataFixture, ALaterLaunchKeepsEverySavedValue) {
    const std::shared_ptr<PlayerData> player = WatchedPlayer();
    // Beyond 2147483647, the largest 32-bit value, so any narrowing on the way to the file or back
    // would change it.
    player->SetStrength(3000000000);
    player->SetPower(std::numeric_limits<int64_t>::max());
    player->SetGuideStep(-1);
    userGameData->SaveLevel(5);
    const std::shared_ptr<PartnerData> partner = WatchedPartner(1);
    partner->SetStrength(7);
    partner->SetIsUnlocked(true);
    const std::shared_ptr<BatteryData> battery = WatchedBattery();
    battery->SetLevel(3);
    battery->SetStoredPower(466);
    EndFrame();

    // The old records are still alive in this test, but the new service has never been given them.
    // What is read below can only come from the file.
    Launch();
    const UserGameData data = userGameData->GetLocalUserGameData();
    EXPECT_EQ(data.Level, 5);
    EXPECT_EQ(data.Strength, 3000000000) << "a strength past 32 bits is read back whole at the level start";
    EXPECT_EQ(data.Power, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(data.GuideStep, -1);
    EXPECT_EQ(userGameData->GetLevel(), 5);
    EXPECT_EQ(userGameData->GetStrength(), 3000000000);
    // The first launch wrote this key as 32 bits; the larger value has changed its stored kind.
    EXPECT_EQ(store->Read("Player").StoredKind(Keys::Strength), SaveKind::Int64);
    const UserPartnerGameData saved = userGameData->GetUserPartnerGameData(1);
    EXPECT_EQ(saved.Strength, 7);
    EXPECT_TRUE(saved.IsUnlocked);
    EXPECT_EQ(userGameData->GetUserBatteryGameData().Level, 3);
    EXPECT_EQ(userGameData->GetUserBatteryGameData().StoredPower, 466);
}

// Partner 1 is the one changed, so a save that used a fixed root or wrote both partners would
// leave keys in Partner_0.
TEST_F(UserGameDataFixture, APartnerSaveTouchesOnlyItsOwnRoot) {
    const std::shared_ptr<PartnerData> partner = WatchedPartner(1);
    partner->SetStrength(7);
    partner->SetIsUnlocked(true);
    EndFrame();
    EXPECT_FALSE(store->Read("Partner_0").Exists(Constant::UserPartnerGameData::Strength));
    EXPECT_FALSE(store->Read("Partner_0").Exists(Constant::UserPartnerGameData::IsUnlocked));
    EXPECT_EQ(*store->Read("Partner_1").GetInt64(Constant::UserPartnerGameData::Strength), 7);
    EXPECT_EQ(UserGameDataComponent::GetPartnerRootName(1), "Partner_1");
}

TEST_F(UserGameDataFixture, TheWatchedRecordsAreTheLiveProgressAndReachTheFileOnlyAtTheFrameEnd) {
    const std::shared_ptr<PlayerData> live = WatchedPlayer();
    live->SetStrength(12);
    live->SetPower(999);
    EXPECT_EQ(userGameData->GetPower(), 999) << "the live value, though not saved";
    EXPECT_EQ(userGameData->GetStrength(), 12);
    EXPECT_EQ(*store->Read("Player").GetInt32(Keys::Power), 0) << "nothing written before the frame ends";
    EXPECT_TRUE(userGameData->HasUnsavedChanges());
    EndFrame();
    EXPECT_EQ(*store->Read("Player").GetInt64(Keys::Power), 999);
    EXPECT_FALSE(userGameData->HasUnsavedChanges());

    // A level start replaces the record: the new one starts from the old one's values, not from the file.
    live->SetPower(1234);
    // The file still holds 999 at this point, so 1234 can only have come from the record being
    // replaced.
    const std::shared_ptr<PlayerData> next = WatchedPlayer();
    EXPECT_EQ(next->Power(), 1234);
    EndFrame();
    EXPECT_EQ(*store->Read("Player").GetInt64(Keys::Power), 1234);
}

TEST_F(UserGameDataFixture, ReadsAcceptEitherStoredWidth) {
    // Written past the service, straight into the store. The service sees it only after the Launch
    // below has loaded the file again.
    SaveWriter writer = store->Write("Player");
    // 2^40 doesn't fit in 32 bits: it saturates to 2147483647 and is then lowered to the highest
    // level. Plain truncation would give 0, which would pass for a valid level.
    writer.SetInt64(Keys::Level, int64_t{1} << 40);
    writer.SetInt32(Keys::Power, 123);
    ASSERT_TRUE(writer.Commit());
    SaveWriter battery = store->Write("Battery");
    // The negative side of the same rule: -2^40 saturates to -2147483648 and is then raised to 0.
    battery.SetInt64(Constant::UserBatteryGameData::Level, -(int64_t{1} << 40));
    battery.SetInt32(Constant::UserBatteryGameData::StoredPower, 9);
    ASSERT_TRUE(battery.Commit());

    Launch();
    EXPECT_EQ(userGameData->GetLevel(), LevelData::HighestLevel()) << "narrowed with saturation, then to a real level";
    EXPECT_EQ(userGameData->GetPower(), 123) << "widened";
    EXPECT_EQ(userGameData->GetUserBatteryGameData().Level, 0) << "narrowed with saturation, then to a real level";
    EXPECT_EQ(userGameData->GetUserBatteryGameData().StoredPower, 9);
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(UserGameDataFixture, ValuesTheGameNeverSavesReadAsTheNearestValidOneWithOneWarningAndStayInTheFile) {
    using Read = std::function<int64_t(const UserGameDataComponent&)>;
    // One planted value: where it goes, what is stored, what the service must return for it, and
    // the call that reads it. Some values appear twice because two getters reach the same key and
    // both must correct it.
    struct Case {
        const char* root;
        std::string key;
        int64_t stored;
        int64_t read;
        Read reader;
    };
    const int64_t highest = LevelData::HighestLevel();
    const Case cases[] = {
        {"Player", std::string(Keys::Level), -6, 0, [](auto& c) { return c.GetLocalUserGameData().Level; }},
        {"Player", std::string(Keys::Level), -6, 0, [](auto& c) { return c.GetLevel(); }},
        {"Player", std::string(Keys::Level), 2147483647, highest, [](auto& c) { return c.GetLevel(); }},
        {"Player", std::string(Keys::Strength), -40, 0, [](auto& c) { return c.GetLocalUserGameData().Strength; }},
        {"Player", std::string(Keys::Strength), -40, 0, [](auto& c) { return c.GetStrength(); }},
        {"Player", std::string(Keys::Power), std::numeric_limits<int64_t>::min(), 0,
         [](auto& c) { return c.GetPower(); }},
        {"Player", std::string(Keys::GuideStep), -7, -1, [](auto& c) { return c.GetLocalUserGameData().GuideStep; }},
        {"Partner_1", std::string(Constant::UserPartnerGameData::Strength), -3, 0,
         [](auto& c) { return c.GetUserPartnerGameData(1).Strength; }},
        {"Battery", std::string(Constant::UserBatteryGameData::Level), -2, 0,
         [](auto& c) { return c.GetUserBatteryGameData().Level; }},
        {"Battery", std::string(Constant::UserBatteryGameData::StoredPower), -9, 0,
         [](auto& c) { return c.GetUserBatteryGameData().StoredPower; }},
    };
    for (const Case& c : cases) {
        // Despite its name it writes 32 bits only for the level and guide step keys and 64 bits
        // for the others. The cast loses nothing, as the values listed for those keys fit in 32
        // bits.
        const auto store32 = [&](int64_t value) {
            SaveWriter writer = store->Write(c.root);
            if (c.key == Keys::Level || c.key == Keys::GuideStep || c.key == Constant::UserBatteryGameData::Level)
                writer.SetInt32(c.key, static_cast<int32_t>(value));
            else
                writer.SetInt64(c.key, value);
            return writer.Commit();
        };
        ASSERT_TRUE(store32(c.stored));
        hh::test::TempDir logs;
        // The log is started before Launch so that warnings given while loading are caught too. A
        // new directory for each case keeps the count below to that case alone.
        ASSERT_TRUE(Log::Init(logs.Path()));
        Launch();
        EXPECT_EQ(c.reader(*userGameData), c.read) << c.root << "/" << c.key << " = " << c.stored;
        // The second read must return the same value without adding a warning; the count of 1
        // further down covers both reads.
        EXPECT_EQ(c.reader(*userGameData), c.read) << "read again";
        // No record is watched and nothing was changed, so this frame must not write the corrected
        // value back.
        EndFrame();
        // Shut down before the log file is read, so that the whole log is there to be counted.
        Log::Shutdown();
        const std::string logged = hh::test::ReadFile(logs / "haulhero.log");
        EXPECT_EQ(Occurrences(logged, "which the game never saves"), 1u) << logged;
        EXPECT_NE(logged.find(fmt::format("root '{}' key '{}' holds {}", c.root, c.key, c.stored)), std::string::npos)
            << logged;
        EXPECT_EQ(*store->Read(c.root).GetInt64(c.key), c.stored) << "the file keeps it until the game saves";
        // Left in place, this case's bad value would be warned about again in the next case and
        // make its count 2. For the first case, -6 is replaced by 0.
        ASSERT_TRUE(store32(c.read)) << "the next case starts from a valid save";
    }
}

TEST_F(UserGameDataFixture, ValidValuesAtTheirBoundsReadAsTheyAre) {
    SaveWriter player = store->Write("Player");
    // The largest values that need no correction: one step further and the level would be lowered,
    // while the power has no larger 64-bit value at all.
    player.SetInt32(Keys::Level, LevelData::HighestLevel());
    player.SetInt64(Keys::Power, std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(player.Commit());
    Launch();
    EXPECT_EQ(userGameData->GetLevel(), LevelData::HighestLevel());
    EXPECT_EQ(userGameData->GetPower(), std::numeric_limits<int64_t>::max());
    EXPECT_GT(LevelData::HighestLevel(), 9000) << "far beyond play";
}

TEST_F(UserGameDataFixture, AFileLockedByAnotherProgramFailsACommitWithOneLineAndTheNextTrySavesEverything) {
    const std::shared_ptr<PlayerData> player = WatchedPlayer();
    player->SetPower(5);
    EndFrame();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &other), SQLITE_OK);
    // A second connection takes the write lock and keeps it, so the service's next commit fails
    // although the file itself is in order.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    hh::test::TempDir logs;
    ASSERT_TRUE(Log::Init(logs.Path()));
    // The count may already include earlier errors, so the checks compare against this value and
    // not against 0.
    const int errorsBefore = Log::ErrorCount();
    player->SetPower(6);
    EndFrame();
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    EXPECT_EQ(userGameData->Problem(), SaveProblem::StorageFailed);
    EXPECT_EQ(userGameData->GetPower(), 6) << "the live value stays";
    // Changed while the retry is waiting. The later save must carry this 7 and not the 6 that
    // failed, which the last check confirms.
    player->SetPower(7);
    EndFrame(); // the retry is not due yet: no try, no line
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);

    // Releases the lock before the clock moves on, so the retry that comes due next can succeed.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The wait began at the failed frame and one short frame has passed since, so a step of the
    // full first delay is enough to reach the retry.
    EndFrame(SaveRetry::FirstDelay);
    Log::Shutdown();
    EXPECT_FALSE(userGameData->Problem());
    const std::string logged = hh::test::ReadFile(logs / "haulhero.log");
    EXPECT_EQ(Occurrences(logged, "progress can't be saved"), 1u) << logged;
    EXPECT_NE(logged.find((dir / "save.db").string()), std::string::npos) << logged;
    EXPECT_NE(logged.find("progress saved again"), std::string::npos) << logged;
    EXPECT_EQ(*store->Read("Player").GetInt64(Keys::Power), 7);
}

} // namespace
} // namespace hh::game
