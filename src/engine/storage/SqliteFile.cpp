/*
 * Wraps SQLite's C handles in owners that release them and turns its result codes into messages.
 * One path opens a file for use and creates it if needed; the other only examines a file that
 * already exists.
 */
#include "engine/storage/SqliteFile.h"

#include <sqlite3.h>

namespace hh {

// sqlite3_close refuses while a statement is still unfinalized and leaves the connection open, so
// statements must be dropped before their connection.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Result<SqliteConnection> OpenSqliteFile(const std::filesystem::path& file, const char* vfs) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    // Owned before the code is checked, because SQLite usually hands out a handle even when
    // opening fails, and that one must be closed too.
    SqliteConnection connection(raw);
    // The handle is null when SQLite could not allocate it; then only the code can supply a
    // message.
    if (code != SQLITE_OK)
        return Error{raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
    sqlite3_busy_timeout(raw, kSqliteBusyTimeoutMs);
    return connection;
}

SqliteStatement PrepareStatement(sqlite3* db, const char* sql, unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    return SqliteStatement(raw);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Parameter indexes count from 1, while the columns in ColumnText() count from 0.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size because fetching may convert the value to UTF-8, and the
    // byte count must describe the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

std::string IntegrityVerdict(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    // No create flag: checking a file that is not there must not make an empty one.
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteConnection connection(raw);
    if (code != SQLITE_OK)
        return raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
    SqliteStatement check = PrepareStatement(raw, "PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
        return sqlite3_errmsg(raw);
    return std::string(ColumnText(check.get(), 0));
}

} // namespace hh
