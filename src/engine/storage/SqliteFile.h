#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
/// A connection that closes when dropped.
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
/// A prepared statement that is finalized when dropped; null when preparing failed.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

/// Another process holding the file briefly (a second game instance) waits this long before a statement gives up.
inline constexpr int kSqliteBusyTimeoutMs = 1000;

/// Opens or creates the file read-write through the named VFS (null: the default one) with the busy timeout set;
/// the error is SQLite's own message.
Result<SqliteConnection> OpenSqliteFile(const std::filesystem::path& file, const char* vfs = nullptr);
/// Prepares one statement with sqlite3_prepare_v3's flags; null on failure (sqlite3_errmsg says why).
SqliteStatement PrepareStatement(sqlite3* db, const char* sql, unsigned flags = 0);
/// Binds text without copying it: the text must outlive the statement's next step.
void BindText(sqlite3_stmt* statement, int index, std::string_view text);
/// A text column as a view valid until the statement steps again; empty for NULL.
std::string_view ColumnText(sqlite3_stmt* statement, int column);
/// The first line of SQLite's integrity_check on an existing file: "ok" when sound, else the first problem found or
/// why the file could not be checked.
std::string IntegrityVerdict(const std::filesystem::path& file);

} // namespace hh
