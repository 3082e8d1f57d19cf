#include "engine/storage/SaveSchema.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

namespace hh {
namespace {

/// "HHSV" in the SQLite header marks the file as ours; user_version carries the schema version.
constexpr int64_t kApplicationId = 0x48485356;
constexpr int64_t kSchemaVersion = 1;

// The stored text of these statements is compared on open, so any edit needs a new schema version.
constexpr std::string_view kRootsTable = "CREATE TABLE roots(name TEXT NOT NULL PRIMARY KEY) WITHOUT ROWID";
constexpr std::string_view kEntriesTable =
    "CREATE TABLE entries(root TEXT NOT NULL, key TEXT NOT NULL, kind INTEGER NOT NULL, value NOT NULL, "
    "PRIMARY KEY(root, key), "
    "CHECK((kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (kind = 1 AND typeof(value) = 'integer') "
    "OR (kind = 2 AND typeof(value) = 'integer' AND value IN (0, 1)) "
    "OR (kind = 3 AND typeof(value) = 'real') "
    "OR (kind = 4 AND typeof(value) = 'text'))) WITHOUT ROWID";

/// Runs read-only queries and remembers the first SQLite failure.
class Probe {
public:
    explicit Probe(sqlite3* db) : m_Db(db) {}

    bool Failed() const { return m_Code != SQLITE_OK; }

    /// Failures SQLite blames on the file's contents mean "not a save"; others mean "could not look".
    SaveFileVerdict Verdict() const {
        if (m_Code == SQLITE_NOTADB)
            return {SaveFileVerdict::Kind::NotASave, fmt::format("is not an SQLite database ({})", m_Message)};
        if (m_Code == SQLITE_CORRUPT)
            return {SaveFileVerdict::Kind::NotASave, fmt::format("is damaged ({})", m_Message)};
        return {SaveFileVerdict::Kind::Unreadable, m_Message};
    }

    /// Every row of the query as text columns.
    std::vector<std::vector<std::string>> Rows(const char* sql) {
        std::vector<std::vector<std::string>> rows;
        if (Failed())
            return rows;
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
                std::vector<std::string>& row = rows.emplace_back();
                for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    row.emplace_back(text ? text : "");
                }
            }
        }
        if (code != SQLITE_DONE) {
            m_Code = sqlite3_errcode(m_Db) & 0xff;
            m_Message = sqlite3_errmsg(m_Db);
        }
        sqlite3_finalize(statement);
        return rows;
    }

    /// The first column of the first row as a number; 0 when the query failed.
    int64_t Number(const char* sql) {
        std::vector<std::vector<std::string>> rows = Rows(sql);
        if (rows.empty() || rows.front().empty())
            return 0;
        return std::strtoll(rows.front().front().c_str(), nullptr, 10);
    }

private:
    sqlite3* m_Db;
    int m_Code = SQLITE_OK;
    std::string m_Message;
};

/// Every problem integrity_check found is a value that breaks its entry's CHECK: the file is sound, and each such value
/// costs only itself when it is read.
bool OnlyBadCells(const std::vector<std::vector<std::string>>& problems) {
    constexpr std::string_view kBadCell = "CHECK constraint failed in entries";
    for (const std::vector<std::string>& problem : problems)
        if (problem.empty() || problem.front() != kBadCell)
            return false;
    return !problems.empty();
}

SaveFileVerdict NotASave(std::string problem) { return {SaveFileVerdict::Kind::NotASave, std::move(problem)}; }

} // namespace

SaveFileVerdict InspectSaveFile(sqlite3* db) {
    Probe probe(db);
    const int64_t applicationId = probe.Number("PRAGMA application_id");
    const int64_t version = probe.Number("PRAGMA user_version");
    const int64_t objects = probe.Number("SELECT count(*) FROM sqlite_schema");
    if (probe.Failed())
        return probe.Verdict();
    if (applicationId == 0 && version == 0 && objects == 0)
        return {SaveFileVerdict::Kind::Empty, {}};

    // Not quick_check: it skips the order of the WITHOUT ROWID trees, and a save whose tree is out of order accepts a
    // commit that no read finds again. The file is a few pages, so the whole check costs well under a millisecond.
    std::vector<std::vector<std::string>> check = probe.Rows("PRAGMA integrity_check");
    if (probe.Failed())
        return probe.Verdict();
    const std::string checked = check.empty() ? "no answer" : check.front().front();
    if (checked != "ok" && !OnlyBadCells(check))
        return NotASave(fmt::format("is damaged (integrity_check: {})", checked));

    if (applicationId != kApplicationId)
        return NotASave(fmt::format("is an SQLite database of another program (application_id {:#x}, "
                                    "{} schema objects)",
                                    applicationId, objects));
    if (version != kSchemaVersion)
        return NotASave(
            fmt::format("has save schema version {}, this build reads version {}", version, kSchemaVersion));

    const std::vector<std::vector<std::string>> expected = {{"entries", std::string(kEntriesTable)},
                                                            {"roots", std::string(kRootsTable)}};
    std::vector<std::vector<std::string>> found = probe.Rows("SELECT name, sql FROM sqlite_schema ORDER BY name");
    if (probe.Failed())
        return probe.Verdict();
    if (found != expected)
        return NotASave(fmt::format("has tables that do not match save schema version {}", kSchemaVersion));
    return {SaveFileVerdict::Kind::Save, {}};
}

Status CreateSaveSchema(sqlite3* db) {
    const std::string script = fmt::format("BEGIN IMMEDIATE; {}; {}; PRAGMA application_id = {}; "
                                           "PRAGMA user_version = {}; COMMIT;",
                                           kRootsTable, kEntriesTable, kApplicationId, kSchemaVersion);
    char* message = nullptr;
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return Status::Success();
    Error error{fmt::format("cannot create the save tables: {}", message ? message : sqlite3_errmsg(db))};
    sqlite3_free(message);
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

} // namespace hh
