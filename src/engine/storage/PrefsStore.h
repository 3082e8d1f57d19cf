#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/storage/SqliteFile.h"

namespace hh {

/// The device's preferences: integer, float and string values by key in one SQLite file (WAL, synchronous=NORMAL).
/// Each write is its own small transaction. A value read as the wrong type reads as absent.
class PrefsStore {
public:
    /// Opens or creates the store; a file that is not a preferences database is reported, never overwritten.
    static Result<std::unique_ptr<PrefsStore>> Open(const std::filesystem::path& file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    const std::filesystem::path& File() const { return m_File; }

    std::optional<int64_t> FindInt(std::string_view key) const;
    std::optional<double> FindFloat(std::string_view key) const;
    std::optional<std::string> FindString(std::string_view key) const;
    int64_t GetInt(std::string_view key, int64_t fallback) const { return FindInt(key).value_or(fallback); }
    double GetFloat(std::string_view key, double fallback) const { return FindFloat(key).value_or(fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const;

    /// Writes replace whatever the key held, whatever its type; a failed write is logged and returns false.
    bool SetInt(std::string_view key, int64_t value);
    bool SetFloat(std::string_view key, double value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();

private:
    enum class Kind { Int = 1, Float = 2, String = 3 };
    PrefsStore(SqliteConnection db, std::filesystem::path file) : m_Db(std::move(db)), m_File(std::move(file)) {}
    bool Write(std::string_view key, Kind kind, const void* value);
    template <class T>
    std::optional<T> Find(std::string_view key, Kind kind) const;

    SqliteConnection m_Db;
    std::filesystem::path m_File;
    /// Set from a failed write until the next one that works: a full disk logs once, not at every counter step.
    bool m_Failing = false;
};

} // namespace hh
