/*
 * Checks that a SaveBatch stores several roots as one unit. The main test first counts the storage
 * operations of one undisturbed commit, then repeats that commit in a new folder for each
 * operation and error code, with the failure starting at that operation. After each one it looks
 * at the session that saw the failure, then at the file through a new store, and accepts the old
 * pair of roots or the new pair but no mixture. A second test covers empty batches and asking for
 * one root twice.
 */
#include "engine/storage/SaveBatch.h"

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteFile.h"
#include "support/FailingVfs.h"
#include "support/TempDir.h"

namespace hh {
namespace {

/// The two roots of a purchase: the cost on one, what it bought on the other.
struct Purchase {
    int64_t power = 0;
    int32_t level = 0;
    bool operator==(const Purchase&) const = default;
};

// The results of the TryGet calls are ignored: a missing root or key leaves the zero from the
// struct, which matches neither pair the test uses.
Purchase ReadPurchase(SaveStore& store) {
    Purchase purchase;
    store.Read("Player").TryGetInt64("Power", purchase.power);
    store.Read("Battery").TryGetInt32("Level", purchase.level);
    return purchase;
}

// A failed ASSERT here only leaves this helper; the calling test is marked as failed but runs on.
void Commit(SaveStore& store, const Purchase& purchase) {
    SaveBatch batch = store.Batch();
    batch.Write("Player").SetInt64("Power", purchase.power);
    batch.Write("Battery").SetInt32("Level", purchase.level);
    ASSERT_TRUE(batch.Commit());
}

TEST(SaveBatch, AStorageFailureAtAnyStepOfTheCommitLeavesEveryRootOfTheBatchOrNone) {
    const Purchase before{500, 2};
    const Purchase after{100, 3};
    test::FailingVfs vfs;
    // How many writes and syncs a whole commit takes, so every one of them gets its turn to fail.
    int operations = 0;
    {
        test::TempDir dir;
        Result<SaveStore> store = SaveStore::Open(dir / "save.db", test::FailingVfs::Name);
        ASSERT_TRUE(store) << store.ErrorMessage();
        Commit(*store, before);
        // Counting starts after the first commit, so opening the file and storing the first pair
        // are not part of the total.
        const int start = vfs.Operations();
        Commit(*store, after);
        operations = vfs.Operations() - start;
    }
    // With fewer than two operations the loop below could not interrupt a commit between its
    // steps.
    ASSERT_GT(operations, 1);

    for (int failing = 0; failing < operations; ++failing)
        for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
            SCOPED_TRACE(testing::Message() << "operation " << failing << " fails with " << sqlite3_errstr(code));
            test::TempDir dir;
            {
                Result<SaveStore> store = SaveStore::Open(dir / "save.db", test::FailingVfs::Name);
                ASSERT_TRUE(store) << store.ErrorMessage();
                Commit(*store, before);
                // The operation count keeps growing from case to case, so the failing point is
                // relative to it: with 120 operations done and failing at 2, the value passed is
                // 122.
                vfs.FailFrom(vfs.Operations() + failing, code);
                SaveBatch batch = store->Batch();
                batch.Write("Player").SetInt64("Power", after.power);
                batch.Write("Battery").SetInt32("Level", after.level);
                const Status committed = batch.Commit();
                // The disk works again before anything is read or closed, so the checks below
                // judge the commit alone and not later failures.
                vfs.Heal();
                if (!committed) {
                    // A full disk fails writes as "full"; a sync on it fails as an I/O error.
                    if (code != SQLITE_FULL) {
                        EXPECT_FALSE(store->LastFailureWasDiskFull()) << committed.ErrorMessage();
                    }
                    EXPECT_EQ(ReadPurchase(*store), before) << "a failed commit leaves the old roots in the session";
                }
            }
            // Runs after the inner scope has closed the store, as does the reopening below, which
            // names no VFS and so does not ask for the failing one.
            EXPECT_EQ(IntegrityVerdict(dir / "save.db"), "ok");
            Result<SaveStore> reopened = SaveStore::Open(dir / "save.db");
            ASSERT_TRUE(reopened) << reopened.ErrorMessage();
            const Purchase found = ReadPurchase(*reopened);
            // Comparing whole pairs is what catches a torn batch: power 100 with level 2 would
            // mean the cost was paid and nothing bought.
            EXPECT_TRUE(found == before || found == after)
                << "power " << found.power << " with battery level " << found.level;
        }
}

TEST(SaveBatch, RootsAskedForTwiceShareOneWriterAndAnEmptyBatchCommitsNothing) {
    test::TempDir dir;
    Result<SaveStore> store = SaveStore::Open(dir / "save.db");
    ASSERT_TRUE(store) << store.ErrorMessage();
    SaveBatch empty = store->Batch();
    EXPECT_TRUE(empty.Empty());
    EXPECT_TRUE(empty.Commit());
    EXPECT_FALSE(store->Read("Player").RootExists());

    SaveBatch batch = store->Batch();
    batch.Write("Player").SetInt64("Power", 1);
    // If this call gave a second writer started from the stored root, the two would each lack the
    // other's key, and one of the values checked below would be missing.
    batch.Write("Player").SetInt64("Strength", 2);
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(*store->Read("Player").GetInt64("Power"), 1);
    EXPECT_EQ(*store->Read("Player").GetInt64("Strength"), 2);
}

} // namespace
} // namespace hh
