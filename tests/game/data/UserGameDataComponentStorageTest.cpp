// The progress service over a store that fails, dies or grows: what reaches the file, what the player keeps.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/SaveStore.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/data/UserGameDataComponent.h"
#include "support/FailingVfs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

/// A service over the save in a temp dir with the player's, one partner's and the battery's records watched.
struct Session {
    // Members are destroyed in reverse order, so the records and the service go before the store
    // that the service was built over. Keep store declared ahead of progress.
    std::optional<SaveStore> store;
    std::optional<UserGameDataComponent> progress;
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<PartnerData> partner;
    std::shared_ptr<BatteryData> battery;
    double now = 0.0;

    explicit Session(const std::filesystem::path& file, const std::string& vfs = {}) {
        Result<SaveStore> opened = SaveStore::Open(file, vfs);
        if (!opened)
            throw std::runtime_error(opened.ErrorMessage());
        store.emplace(std::move(*opened));
        progress.emplace(*store);
        progress->InitUserGameData();
        const GameProgress live = progress->Progress();
        player = std::make_shared<PlayerData>(1, 18000, live.Player.Strength, live.Player.Power);
        player->SetStrength(live.Player.Strength);
        player->SetPower(live.Player.Power);
        partner = std::make_shared<PartnerData>(-2, 18001, live.Partners[0].Strength, live.Partners[0].IsUnlocked);
        partner->SetStrength(live.Partners[0].Strength);
        battery = std::make_shared<BatteryData>(-3, 40000, live.Battery.Level, live.Battery.StoredPower);
        progress->WatchPlayer(player);
        progress->WatchPartner(0, partner);
        progress->WatchBattery(battery);
    }
    // The service is given the running clock, not the step: three default frames pass 1/60, 2/60
    // and 3/60. A large step brings a waiting retry due in a single call.
    void EndFrame(double seconds = 1.0 / 60.0) { progress->EndFrame(now += seconds); }
};

// Reads through a second session that doesn't name FailingVfs, so injected faults don't reach it.
// The session is a temporary and closes before the caller goes on.
GameProgress SavedIn(const std::filesystem::path& file) { return Session(file).progress->Progress(); }

/// The player's actions as the game makes them: each changes two records, the cost and what it bought.
struct Action {
    const char* name;
    void (*make)(Session&);
};
// The prices here must match the weights in Wealth. Both halves of an action are made before the
// frame ends, so the service sees them together.
const Action kActions[] = {
    {"repetition", [](Session& s) { s.player->SetPower(s.player->Power() - 13); s.player->SetStrength(s.player->Strength() + 1); }},
    {"battery upgrade", [](Session& s) { s.player->SetPower(s.player->Power() - 104); s.battery->RaiseLevel(); }},
    {"partner upgrade", [](Session& s) { s.player->SetPower(s.player->Power() - 53); s.partner->SetStrength(s.partner->Strength() + 1); }},
    {"collection", [](Session& s) { s.player->SetPower(s.player->Power() + s.battery->TakeAll()); }},
};

/// Power plus everything it was turned into: an action moves value between its records and never creates or
/// destroys any, so a file whose cost and gain were cut apart shows another total.
int64_t Wealth(const GameProgress& p) {
    // A repetition at power 1000 and strength 5 starts at 1000 + 65 = 1065 and ends at 987 + 78 =
    // 1065. With the cost saved and the strength lost it would be 1052.
    return p.Player.Power + 13 * p.Player.Strength + 104 * p.Battery.Level + 53 * p.Partners[0].Strength +
           p.Battery.StoredPower;
}

// Works in its own session, closed on return, so the setup's file operations aren't counted as the
// action's. The large power lets the actions pay their costs many thousands of times.
void Prepare(const std::filesystem::path& file) {
    Session session(file);
    session.player->SetPower(10000000);
    session.battery->SetLevel(1);
    session.battery->SetStoredPower(200);
    session.EndFrame();
}

// The first run counts the file operations of a healthy commit; then the same action is repeated
// on a fresh file once per operation, with the failure starting one step later each time.
TEST(ProgressStorage, AStoreFailingAtAnyStepOfAnActionsCommitKeepsTheWholeActionOrNoneOfIt) {
    test::FailingVfs vfs;
    for (const Action& action : kActions) {
        int operations = 0;
        {
            test::TempDir dir;
            Prepare(dir / "save.db");
            Session session(dir / "save.db", test::FailingVfs::Name);
            // Counted from here to leave out the opening of the session; the total is read before
            // the session closes, which leaves out the closing.
            const int start = vfs.Operations();
            action.make(session);
            session.EndFrame();
            operations = vfs.Operations() - start;
        }
        for (int failing = 0; failing < operations; ++failing) {
            SCOPED_TRACE(testing::Message() << action.name << ", operation " << failing << " fails");
            test::TempDir dir;
            Prepare(dir / "save.db");
            const GameProgress before = SavedIn(dir / "save.db");
            GameProgress live;
            {
                Session session(dir / "save.db", test::FailingVfs::Name);
                // The counter runs on across sessions, so the failing point is relative to it:
                // with 40 operations done and failing at 2, the number passed is 42.
                vfs.FailFrom(vfs.Operations() + failing, SQLITE_FULL);
                action.make(session);
                live = session.progress->Progress();
                session.EndFrame();
                // Healed before the checkpoint and before the session closes, so the fault is
                // confined to the frame's end. The checkpoint's outcome isn't asserted; the checks
                // below read the file.
                vfs.Heal();
                session.store->Checkpoint().Ok();
            }
            const GameProgress found = SavedIn(dir / "save.db");
            EXPECT_TRUE(found == before || found == live) << "power " << found.Player.Power;
            EXPECT_EQ(Wealth(found), Wealth(before));
        }
    }
}

/// The child: plays actions in a loop, one frame each, until it is killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file) {
    // This session is never closed: the loop has no exit and SIGKILL runs no destructors, so the
    // file stays as the last write left it.
    Session session(file);
    for (uint64_t frame = 0;; ++frame) {
        kActions[frame % std::size(kActions)].make(session);
        session.battery->PayIn(7); // a partner's pay keeps the collections going
        session.player->SetPower(session.player->Power() + 7);
        session.battery->SetStoredPower(session.battery->StoredPower()); // the same, unchanged
        session.EndFrame();
    }
}

TEST(ProgressStorage, ASessionKilledAtRandomMomentsNeverLeavesACostWithoutItsGain) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    Prepare(file);
    std::mt19937 random(std::random_device{}());
    // The first word drawn becomes the seed and the generator is restarted from it, so the traced
    // number is enough to repeat the same life times.
    const auto seed = static_cast<unsigned>(random()); // mt19937 makes 32-bit words
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    random.seed(seed);
    std::uniform_int_distribution<int> life(0, 40000);
    int64_t paidIn = 0; // the child adds 14 per frame from outside the actions
    GameProgress last = SavedIn(file);
    for (int round = 0; round < 20; ++round) {
        // The parent holds no open session here, because SavedIn closes its own. An SQLite
        // connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            PlayUntilKilled(file);
        std::this_thread::sleep_for(std::chrono::microseconds(life(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so its file locks are released before SavedIn
        // opens the save.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << status;
        const GameProgress found = SavedIn(file);
        // Whole frames add 14 each: 30 frames give 420, and 420 % 14 is 0. If one repetition lost
        // its strength but kept its cost, the gain would be 407, which leaves 1.
        const int64_t gained = Wealth(found) - Wealth(last);
        EXPECT_GE(gained, 0) << "round " << round << ": value was lost";
        EXPECT_EQ(gained % 14, 0) << "round " << round << ": an action was cut apart";
        EXPECT_GE(found.Player.Strength, last.Player.Strength);
        EXPECT_GE(found.Battery.Level, last.Battery.Level);
        paidIn += gained;
        last = found;
    }
    // A child killed before its first commit gains 0 and passes the checks above, so without this
    // line the test could pass with nothing played.
    EXPECT_GT(paidIn, 0) << "the children got to play";
}

TEST(ProgressStorage, AFullDiskKeepsTheLiveProgressShowsTheNoteOnceAndSavesEverythingWhenItRecovers) {
    test::TempDir dir;
    test::FailingVfs vfs;
    test::LogCapture log;
    Session session(dir / "save.db", test::FailingVfs::Name);
    session.player->SetPower(50);
    session.EndFrame();
    ASSERT_FALSE(session.progress->Problem());

    vfs.FailAll(SQLITE_FULL);
    session.player->SetPower(40);
    session.battery->RaiseLevel();
    session.EndFrame();
    EXPECT_EQ(session.progress->Problem(), SaveProblem::DiskFull);
    session.progress->SaveLevel(1); // a level change while the disk is full
    int tries = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) { // two minutes of play
        const int before = vfs.Operations();
        session.player->SetPower(session.player->Power() + 1);
        session.EndFrame();
        // A try is a frame in which the file was touched at all. Retrying on each frame would
        // count 7200 of them.
        tries += vfs.Operations() > before ? 1 : 0;
    }
    EXPECT_EQ(session.progress->Problem(), SaveProblem::DiskFull);
    EXPECT_LE(tries, 10) << "retries back off";
    EXPECT_GE(tries, 4) << "and keep trying";
    const GameProgress live = session.progress->Progress();
    EXPECT_EQ(live.Player.Level, 1) << "the next level starts from the live progress";
    EXPECT_EQ(live.Player.Power, 40 + 60 * 120);
    EXPECT_EQ(live.Battery.Level, 1);
    // Still the 50 committed before the disk filled up; neither the 40 nor the later additions may
    // show.
    EXPECT_EQ(SavedIn(dir / "save.db").Player.Power, 50) << "nothing half-written";

    vfs.Heal();
    // One step as long as the longest wait makes the pending retry due, however far the delay has
    // grown.
    session.EndFrame(SaveRetry::MaxDelay);
    EXPECT_FALSE(session.progress->Problem());
    EXPECT_FALSE(session.progress->HasUnsavedChanges());
    EXPECT_EQ(SavedIn(dir / "save.db"), live) << "everything saved once the disk recovered";
    const std::string logged = log.Text();
    const std::string line = "progress can't be saved (disk full)";
    ASSERT_NE(logged.find(line), std::string::npos) << logged;
    EXPECT_EQ(logged.find(line), logged.rfind(line)) << "one line for the whole failure";
}

TEST(ProgressStorage, TheJournalIsCheckpointedPastItsSizeAndAtALevelChange) {
    test::TempDir dir;
    const std::filesystem::path wal = dir / "save.db-wal";
    Session session(dir / "save.db");
    uintmax_t largest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        session.player->SetPower(frame);
        session.EndFrame();
        EXPECT_LE(session.store->WalBytes(), UserGameDataComponent::CheckpointWalBytes);
        largest = std::max(largest, std::filesystem::file_size(wal));
    }
    EXPECT_LE(largest, static_cast<uintmax_t>(UserGameDataComponent::CheckpointWalBytes) + 64 * 1024)
        << "600 commits of a page each would be 2.4 MB without checkpoints";
    session.player->SetPower(1);
    session.EndFrame();
    // Makes sure there is a journal to fold, so that the 0 expected below proves something.
    ASSERT_GT(session.store->WalBytes(), 0);
    session.progress->SaveLevel(1);
    session.EndFrame();
    EXPECT_EQ(session.store->WalBytes(), 0) << "a level change folds the journal into the file";
}

} // namespace
} // namespace hh::game
