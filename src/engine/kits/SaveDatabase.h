#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/kits/SaveValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

/// What a root held when it was loaded.
struct LoadedRoot {
    bool exists = false; ///< The root was committed at least once, possibly empty.
    SaveEntries entries;
};

/// The SQLite connection of one save file with its statements prepared once; the store's only contact with SQLite.
class SaveDatabase {
public:
    /// Opens or creates the save; a file that is not a save is moved aside and replaced by a fresh one.
    static Result<std::unique_ptr<SaveDatabase>> Open(const std::filesystem::path& file);
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    Result<LoadedRoot> LoadRoot(std::string_view root);
    /// Replaces everything the root holds with the entries, in one durable transaction.
    Status StoreRoot(std::string_view root, const SaveEntries& entries);
    /// Copies committed pages from the WAL into the file when no reader is in the way; never waits.
    Status Checkpoint();

    const std::filesystem::path& File() const { return m_File; }

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SaveDatabase(Connection connection, std::filesystem::path file);
    static Result<Connection> Connect(const std::filesystem::path& file);
    Status Configure(bool fresh);
    Status Prepare(Statement& statement, const char* sql);
    Status WriteRoot(std::string_view root, const SaveEntries& entries);
    Error Failure(std::string_view what) const;

    // Declared first so it closes after every statement is finalized.
    Connection m_Db;
    std::filesystem::path m_File;
    Statement m_Begin;
    Statement m_Commit;
    Statement m_Rollback;
    Statement m_FindRoot;
    Statement m_SelectEntries;
    Statement m_InsertRoot;
    Statement m_DeleteEntries;
    Statement m_InsertEntry;
};

} // namespace hh
