// The save file: any bytes as save.db. Opening must never crash; a file that is not a save is moved aside with
// its bytes intact; a save's roots read, and a commit into one reads back.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "FuzzSupport.h"
#include "engine/storage/SaveStore.h"

namespace {

/// Every root the file names, read over a separate read-only connection; a few at most.
std::vector<std::string> RootsOf(const std::filesystem::path& file) {
    std::vector<std::string> roots;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM roots UNION SELECT root FROM entries LIMIT 8", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                roots.emplace_back(text ? text : "");
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return roots;
}

/// Reads every key the root holds as the kind it was stored as.
void ReadAll(const hh::SaveReader& reader, const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM entries WHERE root = ?1 LIMIT 32", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, reader.Root().data(), static_cast<int>(reader.Root().size()),
                              SQLITE_TRANSIENT);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                const std::string key = text ? text : "";
                switch (reader.StoredKind(key).value_or(hh::SaveKind::String)) {
                case hh::SaveKind::Int32: (void)reader.GetInt32(key); break;
                case hh::SaveKind::Int64: (void)reader.GetInt64(key); break;
                case hh::SaveKind::Bool: (void)reader.GetBool(key); break;
                case hh::SaveKind::Float: (void)reader.GetFloat(key); break;
                case hh::SaveKind::String: (void)reader.GetString(key); break;
                }
                (void)reader.GetInt32(key);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = hh::fuzz::FreshScratchDir();
    const std::filesystem::path file = dir / "save.db";
    hh::fuzz::WriteFile(file, std::span<const uint8_t>(data, size));
    {
        auto store = hh::SaveStore::Open(file);
        if (store) {
            std::vector<std::string> roots = RootsOf(file);
            roots.emplace_back("Player");
            for (const std::string& root : roots)
                ReadAll(store->Read(root), file);
            hh::SaveWriter writer = store->Write(roots.front());
            writer.SetInt32("fuzz", 7);
            if (writer.Commit()) {
                auto back = store->Read(roots.front()).GetInt32("fuzz");
                if (!back || *back != 7)
                    __builtin_trap();
            }
        }
    }
    // Whatever was moved aside is the input, byte for byte.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("save.db.corrupt-") && !companion &&
            hh::fuzz::ReadFile(entry.path()) != hh::fuzz::AsText(data, size))
            __builtin_trap();
    }
    return 0;
}
