#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/storage/SaveValue.h"
#include "engine/storage/SqliteFile.h"

namespace hh {

/// What a root held when it was loaded.
struct LoadedRoot {
    bool exists = false; ///< The root was committed at least once, possibly empty.
    SaveEntries entries;
};

/// One root's entries to store; both must outlive the store call.
struct RootToStore {
    std::string_view root;
    const SaveEntries* entries = nullptr;
};

/// The SQLite connection of one save file with its statements prepared once; the store's only contact with SQLite.
class SaveDatabase {
public:
    /// Opens or creates the save through the named SQLite VFS (empty: the default one); a file that is not a save is
    /// moved aside and replaced by a fresh one.
    static Result<std::unique_ptr<SaveDatabase>> Open(const std::filesystem::path& file, const std::string& vfs);
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    /// A value that breaks its kind (a tampered cell) is left out with one warning naming root and key, so it reads
    /// as missing and the rest of the root is kept.
    Result<LoadedRoot> LoadRoot(std::string_view root);
    /// Replaces everything each root holds with its entries, all roots in one durable transaction: all or none.
    Status StoreRoots(std::span<const RootToStore> roots);
    /// Copies committed pages from the WAL into the file when no reader is in the way; never waits.
    Status Checkpoint();
    /// Bytes of commits in the WAL since it last started over (after a complete checkpoint).
    int64_t WalBytes() const { return m_WalPages * m_PageSize; }
    /// Whether the last failed write found the disk full.
    bool LastFailureWasDiskFull() const { return m_DiskFull; }

    const std::filesystem::path& File() const { return m_File; }

private:
    SaveDatabase(SqliteConnection connection, std::filesystem::path file);
    static Result<SqliteConnection> Connect(const std::filesystem::path& file, const std::string& vfs);
    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int pages);
    Status Configure(bool fresh);
    Status Prepare(SqliteStatement& statement, const char* sql);
    Status WriteRoot(std::string_view root, const SaveEntries& entries);
    Error Failure(std::string_view what);

    // Declared first so it closes after every statement is finalized.
    SqliteConnection m_Db;
    std::filesystem::path m_File;
    SqliteStatement m_Begin;
    SqliteStatement m_Commit;
    SqliteStatement m_Rollback;
    SqliteStatement m_FindRoot;
    SqliteStatement m_SelectEntries;
    SqliteStatement m_InsertRoot;
    SqliteStatement m_DeleteEntries;
    SqliteStatement m_InsertEntry;
    int64_t m_WalPages = 0;
    int64_t m_PageSize = 4096;
    bool m_DiskFull = false;
    std::set<std::string, std::less<>> m_WarnedCells;
};

} // namespace hh
