/*
 * Keeps typed key-value preferences in one SQLite table. Open validates the file through
 * OpenDatabase and, when an existing file fails, has MoveAside rename it and starts again with an
 * empty one. The typed getters go through Find and the setters through Write, which stores a kind
 * beside each value so that a key reads back only as the type it was last written as. After
 * opening, failed writes and deletes are logged, while a failed read looks like a missing key.
 */
#include "engine/platform/PrefsStore.h"

#include <chrono>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace hh {
namespace {

constexpr int kBusyTimeoutMs = 1000;
// The value column has no declared type, so SQLite keeps the storage class each value was bound
// with; Find relies on that.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

/// Finalizes a statement when a use of it ends, however it ends.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    // A failed prepare leaves handle null. Stepping a null statement yields SQLITE_MISUSE, so
    // callers see neither a row nor completion, and finalizing it does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void BindText(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call; the
        // explicit length means it need not be null-terminated either.
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// The first table that is not ours, "" when there is none; an error when the file is not a database at all (the
/// first statement that reads the file finds that out).
Result<std::string> ForeignTable(sqlite3* db) {
    Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'prefs' LIMIT 1");
    if (!tables.handle)
        return Error{sqlite3_errmsg(db)};
    const int step = sqlite3_step(tables.handle);
    if (step == SQLITE_ROW)
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(tables.handle, 0)));
    if (step != SQLITE_DONE)
        return Error{sqlite3_errmsg(db)};
    return std::string();
}

/// Opens the file as a preferences database, or says why it is not one.
Result<sqlite3*> OpenDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails, and it must be closed;
        // the message is copied first because it belongs to the connection.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return Error{fmt::format("{}: cannot open: {}", file.string(), message)};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Before anything writes to it: another program's database is not ours to add a table to.
    if (Result<std::string> foreign = ForeignTable(db); !foreign || !foreign->empty()) {
        std::string message = foreign ? fmt::format("it holds another program's table '{}'", *foreign)
                                      : foreign.ErrorMessage();
        sqlite3_close(db);
        return Error{fmt::format("{}: not a preferences database: {}", file.string(), message)};
    }
    // In WAL mode, NORMAL syncs at checkpoints rather than on each commit, so a power cut can lose
    // the latest writes but should not corrupt the file.
    if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL") || !Exec(db, kSchema)) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        return Error{fmt::format("{}: not a preferences database: {}", file.string(), message)};
    }
    bool readable = false;
    {
        // CREATE TABLE IF NOT EXISTS accepts any existing prefs table, so this query checks that
        // it has a kind column; an empty table passes. The inner scope finalizes the statement
        // before the sqlite3_close below, which refuses to close while statements are open.
        Statement check(db, "SELECT kind FROM prefs LIMIT 1");
        readable = check.handle && sqlite3_step(check.handle) != SQLITE_ERROR;
    }
    if (!readable) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        return Error{fmt::format("{}: not a preferences database: {}", file.string(), message)};
    }
    return db;
}

/// Renames the file and its companions out of the way so nothing in it is overwritten.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = fmt::format("{}.corrupt-{}", file.string(), seconds);
    // Files set aside within the same second get different names: the second ends in -2, the third
    // in -3.
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = fmt::format("{}.corrupt-{}-{}", file.string(), seconds, n);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        return Error{fmt::format("{}: cannot move the unreadable file aside: {}", file.string(), ec.message())};
    // A -wal file left behind would sit next to the new database of the same name, and the changes
    // in it would be missing from the old one. A companion that cannot be renamed does not fail
    // the move.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec))
            std::filesystem::rename(companion, aside.string() + suffix, ec);
    }
    return aside;
}

} // namespace

Result<std::unique_ptr<PrefsStore>> PrefsStore::Open(const std::filesystem::path& file) {
    auto db = OpenDatabase(file);
    if (!db) {
        // No file means it could not even be created, for instance in a missing directory, so
        // there is nothing to move aside.
        if (!std::filesystem::exists(file))
            return db.TakeError();
        Log::Error("{}", db.ErrorMessage());
        auto aside = MoveAside(file);
        if (!aside)
            return aside.TakeError();
        Log::Error("{}: moved aside to {}; starting with fresh preferences", file.string(), aside->string());
        db = OpenDatabase(file);
        if (!db)
            return db.TakeError();
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(*db, file));
}

PrefsStore::~PrefsStore() { sqlite3_close(m_Db); }

// Returns a value only when both the stored kind and SQLite's own storage class fit T; a key
// written by SetInt is therefore not found by FindFloat, and nothing is converted.
template <class T>
std::optional<T> PrefsStore::Find(std::string_view key, Kind kind) const {
    Statement select(m_Db, "SELECT kind, value FROM prefs WHERE key = ?1");
    select.BindText(1, key);
    if (sqlite3_step(select.handle) != SQLITE_ROW || sqlite3_column_int(select.handle, 0) != static_cast<int>(kind))
        return std::nullopt;
    if constexpr (std::is_same_v<T, int64_t>) {
        if (sqlite3_column_type(select.handle, 1) != SQLITE_INTEGER)
            return std::nullopt;
        return sqlite3_column_int64(select.handle, 1);
    } else if constexpr (std::is_same_v<T, double>) {
        if (sqlite3_column_type(select.handle, 1) != SQLITE_FLOAT && sqlite3_column_type(select.handle, 1) != SQLITE_INTEGER)
            return std::nullopt;
        return sqlite3_column_double(select.handle, 1);
    } else {
        if (sqlite3_column_type(select.handle, 1) != SQLITE_TEXT)
            return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 1));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(select.handle, 1)));
    }
}

std::optional<int64_t> PrefsStore::FindInt(std::string_view key) const { return Find<int64_t>(key, Kind::Int); }
std::optional<double> PrefsStore::FindFloat(std::string_view key) const { return Find<double>(key, Kind::Float); }
std::optional<std::string> PrefsStore::FindString(std::string_view key) const {
    return Find<std::string>(key, Kind::String);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto found = FindString(key);
    return found ? std::move(*found) : std::string(fallback);
}

// value must point to an int64_t, a double or a std::string_view to match kind, because the switch
// casts it unchecked. Writing an existing key replaces both its value and its kind. m_Failing
// limits the log to one error for a run of failures and one notice when a write succeeds again.
bool PrefsStore::Write(std::string_view key, Kind kind, const void* value) {
    Statement upsert(m_Db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    upsert.BindText(1, key);
    sqlite3_bind_int(upsert.handle, 2, static_cast<int>(kind));
    switch (kind) {
    case Kind::Int: sqlite3_bind_int64(upsert.handle, 3, *static_cast<const int64_t*>(value)); break;
    case Kind::Float: sqlite3_bind_double(upsert.handle, 3, *static_cast<const double*>(value)); break;
    case Kind::String: upsert.BindText(3, *static_cast<const std::string_view*>(value)); break;
    }
    if (sqlite3_step(upsert.handle) != SQLITE_DONE) {
        if (!m_Failing)
            Log::Error("{}: cannot store '{}': {}; later failures are not logged until a write works again",
                       m_File.string(), key, sqlite3_errmsg(m_Db));
        m_Failing = true;
        return false;
    }
    if (m_Failing)
        Log::Info("{}: writes work again", m_File.string());
    m_Failing = false;
    return true;
}

bool PrefsStore::SetInt(std::string_view key, int64_t value) { return Write(key, Kind::Int, &value); }
bool PrefsStore::SetFloat(std::string_view key, double value) { return Write(key, Kind::Float, &value); }
bool PrefsStore::SetString(std::string_view key, std::string_view value) { return Write(key, Kind::String, &value); }

// True for a key of any kind, so it can be true while a typed Find returns nothing.
bool PrefsStore::HasKey(std::string_view key) const {
    Statement select(m_Db, "SELECT 1 FROM prefs WHERE key = ?1");
    select.BindText(1, key);
    return sqlite3_step(select.handle) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    Statement remove(m_Db, "DELETE FROM prefs WHERE key = ?1");
    remove.BindText(1, key);
    // Deleting an absent key also ends in SQLITE_DONE and logs nothing.
    if (sqlite3_step(remove.handle) != SQLITE_DONE)
        Log::Error("{}: cannot delete '{}': {}", m_File.string(), key, sqlite3_errmsg(m_Db));
}

void PrefsStore::DeleteAll() {
    if (!Exec(m_Db, "DELETE FROM prefs"))
        Log::Error("{}: cannot delete every key: {}", m_File.string(), sqlite3_errmsg(m_Db));
}

} // namespace hh
