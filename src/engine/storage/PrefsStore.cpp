/*
 * Keeps typed values by key in one SQLite table. Open checks that the file is a preferences
 * database before anything is written to it; a file that fails is moved aside and a fresh one is
 * opened in its place, once. Each row holds the value and the kind it was written as, and reads
 * compare both, so a mismatch looks like a missing key. All setters go through Write, which also
 * keeps the state that limits repeated error logs.
 */
#include "engine/storage/PrefsStore.h"

#include <chrono>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/MoveAside.h"

namespace hh {
namespace {

// The value column has no declared type, so SQLite keeps a number or text in the form it was
// bound. The kind column stores the numbers of Kind; renumbering that enum would make values in
// existing files read as absent.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Takes no message from sqlite3_exec; callers read sqlite3_errmsg from the connection right after
// a failure.
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// The first table that is not ours, "" when there is none; an error when the file is not a database at all (the
/// first statement that reads the file finds that out).
Result<std::string> ForeignTable(sqlite3* db) {
    const SqliteStatement tables =
        PrepareStatement(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'prefs' LIMIT 1");
    if (!tables)
        return Error{sqlite3_errmsg(db)};
    const int step = sqlite3_step(tables.get());
    if (step == SQLITE_ROW)
        return std::string(ColumnText(tables.get(), 0));
    if (step != SQLITE_DONE)
        return Error{sqlite3_errmsg(db)};
    // Also the answer for a newly created file, which has no tables yet.
    return std::string();
}

/// Opens the file as a preferences database, or says why it is not one.
Result<SqliteConnection> OpenDatabase(const std::filesystem::path& file) {
    Result<SqliteConnection> connection = OpenSqliteFile(file);
    if (!connection)
        return Error{fmt::format("{}: cannot open: {}", file.string(), connection.ErrorMessage())};
    sqlite3* db = connection->get();
    // Before anything writes to it: another program's database is not ours to add a table to.
    if (Result<std::string> foreign = ForeignTable(db); !foreign || !foreign->empty()) {
        std::string message = foreign ? fmt::format("it holds another program's table '{}'", *foreign)
                                      : foreign.ErrorMessage();
        return Error{fmt::format("{}: not a preferences database: {}", file.string(), message)};
    }
    if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL") || !Exec(db, kSchema))
        return Error{fmt::format("{}: not a preferences database: {}", file.string(), sqlite3_errmsg(db))};
    // CREATE TABLE IF NOT EXISTS leaves an existing prefs table alone, whatever its columns.
    // Naming kind here makes the statement fail to prepare on a table without that column. A table
    // with no rows passes.
    const SqliteStatement check = PrepareStatement(db, "SELECT kind FROM prefs LIMIT 1");
    if (!check || sqlite3_step(check.get()) == SQLITE_ERROR)
        return Error{fmt::format("{}: not a preferences database: {}", file.string(), sqlite3_errmsg(db))};
    return connection;
}

} // namespace

Result<std::unique_ptr<PrefsStore>> PrefsStore::Open(const std::filesystem::path& file) {
    auto db = OpenDatabase(file);
    if (!db) {
        // With no file there is nothing to move aside, for instance when its folder is missing and
        // SQLite could not create it.
        if (!std::filesystem::exists(file))
            return db.TakeError();
        Log::Error("{}", db.ErrorMessage());
        auto aside = MoveDatabaseAside(file, std::chrono::system_clock::now());
        if (!aside)
            return aside.TakeError();
        Log::Error("{}: moved aside to {}; starting with fresh preferences", file.string(), aside->string());
        // The old file is out of the way, so this creates a new one. A second failure goes to the
        // caller instead of moving files again.
        db = OpenDatabase(file);
        if (!db)
            return db.TakeError();
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(*db), file));
}

PrefsStore::~PrefsStore() = default;

// Never converts between kinds: after SetInt("volume", 1), FindFloat("volume") finds kind 1 where
// it wants 2 and returns nothing, so GetFloat gives its fallback. A missing key and a failed read
// give nothing too, without a log line.
template <class T>
std::optional<T> PrefsStore::Find(std::string_view key, Kind kind) const {
    const SqliteStatement statement = PrepareStatement(m_Db.get(), "SELECT kind, value FROM prefs WHERE key = ?1");
    sqlite3_stmt* select = statement.get();
    BindText(select, 1, key);
    if (sqlite3_step(select) != SQLITE_ROW || sqlite3_column_int(select, 0) != static_cast<int>(kind))
        return std::nullopt;
    if constexpr (std::is_same_v<T, int64_t>) {
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER)
            return std::nullopt;
        return sqlite3_column_int64(select, 1);
    } else if constexpr (std::is_same_v<T, double>) {
        // An integer stored under the float kind is accepted, so 3 reads as 3.0. SQLite binds NaN
        // as NULL, which fails this test and reads as absent.
        if (sqlite3_column_type(select, 1) != SQLITE_FLOAT && sqlite3_column_type(select, 1) != SQLITE_INTEGER)
            return std::nullopt;
        return sqlite3_column_double(select, 1);
    } else {
        if (sqlite3_column_type(select, 1) != SQLITE_TEXT)
            return std::nullopt;
        // Copied because the text belongs to the statement, which ends with this function.
        return std::string(ColumnText(select, 1));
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

// The type behind `value` must match `kind`: int64_t, double, or std::string_view itself, not its
// characters. The cast is unchecked, so a new setter has to keep this pairing. Kind and value are
// replaced in one statement, so a row never has the kind of one write and the value of another.
bool PrefsStore::Write(std::string_view key, Kind kind, const void* value) {
    const SqliteStatement statement =
        PrepareStatement(m_Db.get(), "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    sqlite3_stmt* upsert = statement.get();
    BindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, static_cast<int>(kind));
    switch (kind) {
    case Kind::Int: sqlite3_bind_int64(upsert, 3, *static_cast<const int64_t*>(value)); break;
    case Kind::Float: sqlite3_bind_double(upsert, 3, *static_cast<const double*>(value)); break;
    case Kind::String: BindText(upsert, 3, *static_cast<const std::string_view*>(value)); break;
    }
    // Three failures followed by a success log one error and one recovery line, though each failed
    // call still returns false.
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        if (!m_Failing)
            Log::Error("{}: cannot store '{}': {}; later failures are not logged until a write works again",
                       m_File.string(), key, sqlite3_errmsg(m_Db.get()));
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

// Ignores the kind, so it can be true for a key that a Find of another type reports as absent.
bool PrefsStore::HasKey(std::string_view key) const {
    const SqliteStatement select = PrepareStatement(m_Db.get(), "SELECT 1 FROM prefs WHERE key = ?1");
    BindText(select.get(), 1, key);
    return sqlite3_step(select.get()) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    const SqliteStatement remove = PrepareStatement(m_Db.get(), "DELETE FROM prefs WHERE key = ?1");
    BindText(remove.get(), 1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE and logs nothing. Failures here
    // leave m_Failing alone, so each one is logged.
    if (sqlite3_step(remove.get()) != SQLITE_DONE)
        Log::Error("{}: cannot delete '{}': {}", m_File.string(), key, sqlite3_errmsg(m_Db.get()));
}

void PrefsStore::DeleteAll() {
    // Empties the table but keeps it, so later writes need no new schema.
    if (!Exec(m_Db.get(), "DELETE FROM prefs"))
        Log::Error("{}: cannot delete every key: {}", m_File.string(), sqlite3_errmsg(m_Db.get()));
}

} // namespace hh
