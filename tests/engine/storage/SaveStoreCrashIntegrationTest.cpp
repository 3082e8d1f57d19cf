/*
 * Kills a process that is busy committing and checks that the save file kept what was promised. In
 * each round the parent forks a child that counts upwards in the save and sends each value through
 * a pipe once its commit has returned; after a random time the parent kills it. The parent then
 * drains the pipe, reopens the file and compares the stored counter with the last acknowledged
 * value. The file and the highest known value carry over between rounds, so each child resumes
 * where the last one stopped.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteFile.h"
#include "support/TempDir.h"

namespace hh {
namespace {

// Forty rounds of at most 60 ms bound the children's total life to about 2.4 seconds.
constexpr int kRounds = 40;
constexpr int kMaxLifeMicroseconds = 60000;

/// The child: continues the counter from the file and reports each value once its commit has returned.
[[noreturn]] void CountUntilKilled(const std::filesystem::path& file, int acknowledgements) {
    // Opened here, after the fork, because a SQLite connection must not be carried from one
    // process into another.
    Result<SaveStore> store = SaveStore::Open(file);
    if (!store) {
        std::fprintf(stderr, "child: %s\n", store.ErrorMessage().c_str());
        // _exit skips the exit handlers and stream flushing inherited from the test process. The
        // codes 3, 4 and 5 tell the parent which step failed.
        _exit(3);
    }
    int64_t value = 0;
    store->Read("Counter").TryGetInt64("Value", value);
    for (;;) {
        ++value;
        SaveWriter writer = store->Write("Counter");
        writer.SetInt64("Value", value);
        // A second key derived from the first, so the parent can recognise a root of which only
        // one key was stored.
        writer.SetInt64("Negated", -value);
        if (Status committed = writer.Commit(); !committed) {
            std::fprintf(stderr, "child: %s\n", committed.ErrorMessage().c_str());
            _exit(4);
        }
        // Sent only after the commit returned, so a value in the pipe is a promise. Eight bytes
        // are below PIPE_BUF, so the kill cannot leave half a value there.
        if (write(acknowledgements, &value, sizeof value) != sizeof value)
            _exit(5);
    }
}

/// The last value the child acknowledged before it died; 0 when it acknowledged none.
int64_t LastAcknowledged(int acknowledgements) {
    int64_t last = 0;
    int64_t value = 0;
    // Ends when read returns 0, which needs every write end of the pipe to be closed.
    while (read(acknowledgements, &value, sizeof value) == sizeof value)
        last = value;
    return last;
}

TEST(SaveStoreCrash, SigkillAtAnyMomentKeepsEveryAcknowledgedCommit) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> life(0, kMaxLifeMicroseconds);
    int64_t durable = 0; // Highest value known to be committed: acknowledged, or seen after a reopen.
    int64_t acknowledgedTotal = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            CountUntilKilled(file, pipeEnds[1]);
        }
        // While the parent held its own copy of the write end, the reading loop would wait for
        // ever after the child's death.
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(life(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first makes sure the child is gone; what it wrote stays buffered in the pipe and
        // is read afterwards.
        waitpid(child, &status, 0);
        const int64_t acknowledged = LastAcknowledged(pipeEnds[0]);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself with exit code " << WEXITSTATUS(status);
        if (acknowledged > 0) {
            ASSERT_GT(acknowledged, durable) << "the child continued from a value below a committed one";
            // Adds only this round's progress: from 12 to an acknowledged 20 counts as 8 commits.
            acknowledgedTotal += acknowledged - durable;
        }
        durable = std::max(durable, acknowledged);

        if (!std::filesystem::exists(file))
            continue; // Killed before SQLite created the file.
        ASSERT_EQ(IntegrityVerdict(file), "ok");
        Result<SaveStore> store = SaveStore::Open(file);
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        const SaveReader counter = store->Read("Counter");
        int64_t value = 0;
        int64_t negated = 0;
        counter.TryGetInt64("Value", value);
        counter.TryGetInt64("Negated", negated);
        EXPECT_GE(value, durable) << "an acknowledged commit was lost";
        // With 12 as the highest known value, 13 may be found if the kill came between commit and
        // acknowledgement; 14 cannot, as 13 would have been reported first.
        EXPECT_LE(value, durable + 1) << "only the commit in flight may land unacknowledged";
        EXPECT_EQ(negated, -value) << "a root was stored in part";
        // A commit seen in the file now counts as durable as well, so the next round may not fall
        // behind it.
        durable = std::max(durable, value);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a crash made the save look foreign: " << entry.path();
    EXPECT_GT(acknowledgedTotal, kRounds) << "too few commits happened between kills to test anything";
}

} // namespace
} // namespace hh
