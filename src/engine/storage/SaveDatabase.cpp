/*
 * Keeps saves in one SQLite file through statements that are prepared once and reused. Opening
 * inspects the file, moves it aside if it is not a save, then sets up the WAL, creates the tables
 * in an empty file and prepares the statements. Loading turns the rows of one root into typed
 * values; storing replaces whole roots inside a single transaction. Each commit in WAL mode
 * reports the size of the WAL through a hook, and a checkpoint that copies everything sets that
 * count back to zero.
 */
#include "engine/storage/SaveDatabase.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/MoveAside.h"
#include "engine/storage/SaveSchema.h"
#include "engine/storage/SqliteFile.h"

namespace hh {
namespace {

/// A WAL that starts over is truncated to this; the game checkpoints well before the WAL grows past it.
constexpr int64_t kWalSizeLimit = 4 * 1024 * 1024;

/// Resets a cached statement and drops its bindings when a use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementUse() {
        // A SELECT left in the middle of its rows would keep its read transaction open and hold
        // checkpoints back. Resetting does not clear bindings, hence the second call.
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

/// Steps a statement that returns no rows.
bool Run(sqlite3_stmt* statement) {
    // Callers bind first and then call Run, so the bindings are gone afterwards whether or not the
    // step succeeded.
    StatementUse use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

void BindValue(sqlite3_stmt* statement, int index, const SaveValue& value) {
    switch (KindOf(value)) {
    case SaveKind::Int32: sqlite3_bind_int(statement, index, std::get<int32_t>(value)); break;
    case SaveKind::Int64: sqlite3_bind_int64(statement, index, std::get<int64_t>(value)); break;
    case SaveKind::Bool: sqlite3_bind_int(statement, index, std::get<bool>(value) ? 1 : 0); break;
    // Widening a float to double is exact, so DecodeValue gets the same float back. SQLite binds a
    // NaN as NULL, which the NOT NULL on the value column refuses, so that write fails.
    case SaveKind::Float: sqlite3_bind_double(statement, index, std::get<float>(value)); break;
    case SaveKind::String: BindText(statement, index, std::get<std::string>(value)); break;
    }
}

/// The value of a row, if its kind and storage agree; the table's CHECK makes a mismatch a tampered file.
std::optional<SaveValue> DecodeValue(sqlite3_stmt* statement, int kindColumn, int valueColumn) {
    // Read before any sqlite3_column_* call that may convert the cell, because SQLite leaves the
    // reported type undefined after a conversion.
    const int storage = sqlite3_column_type(statement, valueColumn);
    // For text or real cells this is a converted number without meaning; the cases below use it
    // only after checking that the storage is an integer.
    const int64_t number = sqlite3_column_int64(statement, valueColumn);
    switch (sqlite3_column_int(statement, kindColumn)) {
    case static_cast<int>(SaveKind::Int32):
        // An integer cell of 3000000000 marked Int32 is refused here; the cast alone would change
        // its value.
        if (storage == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max())
            return SaveValue(static_cast<int32_t>(number));
        break;
    case static_cast<int>(SaveKind::Int64):
        if (storage == SQLITE_INTEGER)
            return SaveValue(number);
        break;
    case static_cast<int>(SaveKind::Bool):
        if (storage == SQLITE_INTEGER && (number == 0 || number == 1))
            return SaveValue(number == 1);
        break;
    case static_cast<int>(SaveKind::Float):
        // The value column has no declared type, so SQLite keeps a stored 1.0 as a real. An
        // integer cell under this kind is therefore a mismatch, not a rounded float.
        if (storage == SQLITE_FLOAT)
            return SaveValue(static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        break;
    case static_cast<int>(SaveKind::String):
        if (storage == SQLITE_TEXT)
            return SaveValue(std::string(ColumnText(statement, valueColumn)));
        break;
    // A kind number outside the enum ends up as no value, just like a storage mismatch.
    default: break;
    }
    return std::nullopt;
}

} // namespace

// Only takes ownership: the statements stay null until Configure() has run, and Open() hands out
// no object for which that failed.
SaveDatabase::SaveDatabase(SqliteConnection connection, std::filesystem::path file)
    : m_Db(std::move(connection)), m_File(std::move(file)) {}

SaveDatabase::~SaveDatabase() = default;

Result<SqliteConnection> SaveDatabase::Connect(const std::filesystem::path& file, const std::string& vfs) {
    Result<SqliteConnection> connection = OpenSqliteFile(file, vfs.empty() ? nullptr : vfs.c_str());
    if (!connection)
        return Error{fmt::format("cannot open save file {}: {}", file.string(), connection.ErrorMessage())};
    // Until the file is known to be a save, closing must not fold a foreign WAL into it.
    sqlite3_db_config(connection->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return connection;
}

Result<std::unique_ptr<SaveDatabase>> SaveDatabase::Open(const std::filesystem::path& file, const std::string& vfs) {
    Result<SqliteConnection> connection = Connect(file, vfs);
    if (!connection)
        return connection.TakeError();
    SaveFileVerdict verdict = InspectSaveFile(connection->get());

    if (verdict.kind == SaveFileVerdict::Kind::NotASave) {
        // Closed before the move so that this connection no longer holds the file. Checkpointing
        // on close is still off, so closing does not change the database being set aside.
        connection->reset();
        Result<std::filesystem::path> aside = MoveDatabaseAside(file, std::chrono::system_clock::now());
        if (!aside)
            return Error{fmt::format("save file {} {}; {}", file.string(), verdict.problem, aside.ErrorMessage())};
        Log::Error("Save file {} {}; moved it to {} and started a fresh save", file.string(), verdict.problem,
                   aside->string());
        connection = Connect(file, vfs);
        if (!connection)
            return connection.TakeError();
        // The new file is inspected like the first one, and a second NotASave becomes an error
        // instead of another move, so Open() cannot loop.
        verdict = InspectSaveFile(connection->get());
        if (verdict.kind == SaveFileVerdict::Kind::NotASave)
            return Error{fmt::format("save file {} {} even after moving the old one aside", file.string(),
                                     verdict.problem)};
    }
    // Reached from either inspection. The file stays where it is, since a lock or an I/O error
    // says nothing about its contents.
    if (verdict.kind == SaveFileVerdict::Kind::Unreadable)
        return Error{fmt::format("cannot read save file {}: {}", file.string(), verdict.problem)};

    // The constructor is private, so std::make_unique cannot call it. From here the object owns
    // the connection, and a failed Configure() closes it on return.
    std::unique_ptr<SaveDatabase> database(new SaveDatabase(std::move(*connection), file));
    if (Status configured = database->Configure(verdict.kind == SaveFileVerdict::Kind::Empty); !configured)
        return Error{configured.ErrorMessage()};
    return database;
}

Status SaveDatabase::Configure(bool fresh) {
    SqliteStatement journal;
    if (Status prepared = Prepare(journal, "PRAGMA journal_mode = WAL"); !prepared)
        return prepared;
    if (sqlite3_step(journal.get()) != SQLITE_ROW)
        return Failure("cannot switch to WAL mode");
    // Copied because the column text dies with the statement, which is finalized below while the
    // mode is still needed for the log.
    const std::string mode(ColumnText(journal.get(), 0));
    if (mode != "wal")
        Log::Warn("Save file {} stays in journal mode '{}': WAL is not available here", m_File.string(), mode);
    journal.reset();

    // FULL syncs the WAL at every commit, so an acknowledged commit survives a power cut. Checkpoints happen only
    // when the game asks (between levels, past a WAL size) or on close, so no commit ever waits for one. A WAL that
    // starts over after a checkpoint is cut back to the limit, so the file does not keep its largest size.
    const std::string pragmas = fmt::format(
        "PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 0; PRAGMA journal_size_limit = {}", kWalSizeLimit);
    if (sqlite3_exec(m_Db.get(), pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return Failure("cannot set the durability pragmas");
    // Installed after wal_autocheckpoint, which would replace it.
    sqlite3_wal_hook(m_Db.get(), &SaveDatabase::OnWalCommit, this);
    if (fresh) {
        if (Status created = CreateSaveSchema(m_Db.get()); !created)
            return Error{fmt::format("save file {}: {}", m_File.string(), created.ErrorMessage())};
    }
    // The file is now known to be a save, so closing may fold its WAL into it again.
    sqlite3_db_config(m_Db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    {
        SqliteStatement pageSize;
        if (Status prepared = Prepare(pageSize, "PRAGMA page_size"); !prepared)
            return prepared;
        // WalBytes() multiplies the page count by this: 1024 pages of 4096 bytes make 4194304,
        // exactly kWalSizeLimit. Without a row the default of 4096 stays.
        if (sqlite3_step(pageSize.get()) == SQLITE_ROW)
            m_PageSize = sqlite3_column_int64(pageSize.get(), 0);
    }

    // BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up at the start
    // and not halfway through the roots.
    const std::pair<SqliteStatement*, const char*> statements[] = {
        {&m_Begin, "BEGIN IMMEDIATE"},
        {&m_Commit, "COMMIT"},
        {&m_Rollback, "ROLLBACK"},
        {&m_FindRoot, "SELECT 1 FROM roots WHERE name = ?1"},
        {&m_SelectEntries, "SELECT key, kind, value FROM entries WHERE root = ?1"},
        {&m_InsertRoot, "INSERT OR IGNORE INTO roots(name) VALUES (?1)"},
        {&m_DeleteEntries, "DELETE FROM entries WHERE root = ?1"},
        {&m_InsertEntry, "INSERT INTO entries(root, key, kind, value) VALUES (?1, ?2, ?3, ?4)"},
    };
    for (const auto& [statement, sql] : statements)
        if (Status prepared = Prepare(*statement, sql); !prepared)
            return prepared;
    return Status::Success();
}

Status SaveDatabase::Prepare(SqliteStatement& statement, const char* sql) {
    statement = PrepareStatement(m_Db.get(), sql, SQLITE_PREPARE_PERSISTENT);
    if (!statement)
        return Failure(fmt::format("cannot prepare '{}'", sql));
    return Status::Success();
}

// A root without a row in roots is not an error: exists stays false. The separate lookup is what
// tells a root committed empty from one never committed.
Result<LoadedRoot> SaveDatabase::LoadRoot(std::string_view root) {
    LoadedRoot loaded;
    {
        StatementUse use(m_FindRoot.get());
        BindText(m_FindRoot.get(), 1, root);
        const int code = sqlite3_step(m_FindRoot.get());
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            return Failure(fmt::format("cannot look up root '{}'", root));
        loaded.exists = code == SQLITE_ROW;
    }
    StatementUse use(m_SelectEntries.get());
    BindText(m_SelectEntries.get(), 1, root);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(m_SelectEntries.get())) == SQLITE_ROW) {
        std::string key(ColumnText(m_SelectEntries.get(), 0));
        std::optional<SaveValue> value = DecodeValue(m_SelectEntries.get(), 1, 2);
        if (!value) {
            // insert() reports true only the first time this root and key are seen, so loading the
            // root again through this object does not repeat the warning.
            if (m_WarnedCells.insert(fmt::format("{}/{}", root, key)).second)
                Log::Warn("save file {}: root '{}' key '{}' holds a value that does not match its kind {}; it reads "
                          "as its default and the rest of the save is kept",
                          m_File.string(), root, key, sqlite3_column_int(m_SelectEntries.get(), 1));
            continue;
        }
        loaded.entries.emplace(std::move(key), std::move(*value));
    }
    // The loop stops at any code but a row. Anything except DONE means the read broke off, and the
    // entries gathered so far are dropped instead of passing for the whole root.
    if (code != SQLITE_DONE)
        return Failure(fmt::format("cannot read root '{}'", root));
    return loaded;
}

Status SaveDatabase::StoreRoots(std::span<const RootToStore> roots) {
    // Called only when a message needs it; roots a and b give 'a', 'b'.
    const auto names = [roots] {
        std::string text;
        for (const RootToStore& root : roots)
            text += fmt::format("{}'{}'", text.empty() ? "" : ", ", root.root);
        return text;
    };
    // Cleared so that an earlier failure does not colour this store; Failure() sets it again if
    // the disk is full.
    m_DiskFull = false;
    if (!Run(m_Begin.get()))
        return Failure(fmt::format("cannot start the commit of root {}", names()));
    Status written = Status::Success();
    // After the first failure the remaining roots are skipped, which keeps that first error as the
    // result.
    for (const RootToStore& root : roots)
        if (written)
            written = WriteRoot(root.root, *root.entries);
    if (written && !Run(m_Commit.get()))
        written = Failure(fmt::format("cannot commit root {}", names()));
    // SQLite ends the transaction itself after some errors, and autocommit is then back on.
    // Otherwise it must be rolled back here, or the next BEGIN would fail. The message is already
    // built, so the rollback cannot replace it.
    if (!written && !sqlite3_get_autocommit(m_Db.get()))
        Run(m_Rollback.get());
    return written;
}

// Needs the transaction opened by StoreRoots: without it the delete would commit by itself, and a
// later failure would leave the root without its old entries.
Status SaveDatabase::WriteRoot(std::string_view root, const SaveEntries& entries) {
    const auto fail = [&] { return Failure(fmt::format("cannot write root '{}'", root)); };
    // Written even when there are no entries, so that LoadRoot later finds the root as existing
    // but empty.
    BindText(m_InsertRoot.get(), 1, root);
    if (!Run(m_InsertRoot.get()))
        return fail();
    // Clearing the root first also removes keys that are no longer in entries, which inserts alone
    // would leave behind.
    BindText(m_DeleteEntries.get(), 1, root);
    if (!Run(m_DeleteEntries.get()))
        return fail();
    for (const auto& [key, value] : entries) {
        // Bound anew for each entry because Run() clears all bindings.
        BindText(m_InsertEntry.get(), 1, root);
        BindText(m_InsertEntry.get(), 2, key);
        // The enum's numbers are part of the file format: the table's CHECK tests them and
        // DecodeValue reads them back, so renumbering SaveKind would break existing saves.
        sqlite3_bind_int(m_InsertEntry.get(), 3, static_cast<int>(KindOf(value)));
        BindValue(m_InsertEntry.get(), 4, value);
        if (!Run(m_InsertEntry.get()))
            return fail();
    }
    return Status::Success();
}

Status SaveDatabase::Checkpoint() {
    int logged = 0;
    int copied = 0;
    // With 120 frames logged and 80 copied, m_WalPages keeps its value; with 120 of 120 it drops
    // to 0. Outside WAL mode SQLite sets both to -1, which also counts as complete.
    if (sqlite3_wal_checkpoint_v2(m_Db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) != SQLITE_OK)
        return Failure("cannot checkpoint the WAL");
    // Once every frame is in the file the next commit starts the WAL over.
    if (copied == logged)
        m_WalPages = 0;
    return Status::Success();
}

// SQLite passes the total number of pages now in the WAL, not those of this commit, so the count
// is assigned and not added up.
int SaveDatabase::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SaveDatabase*>(self)->m_WalPages = pages;
    return SQLITE_OK;
}

// Reads the connection's latest error, so it must be called before any other SQLite call on this
// connection can replace it. It also updates m_DiskFull for failed reads.
Error SaveDatabase::Failure(std::string_view what) {
    const int code = sqlite3_extended_errcode(m_Db.get());
    // The low byte of an extended code is its primary code: 266, a read error, gives 10, the
    // general I/O error.
    m_DiskFull = (code & 0xff) == SQLITE_FULL;
    return Error{fmt::format("save file {}: {}: {}", m_File.string(), what, sqlite3_errmsg(m_Db.get()))};
}

} // namespace hh
