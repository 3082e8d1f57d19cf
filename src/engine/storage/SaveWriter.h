#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/storage/SaveValue.h"

namespace hh {

class SaveBatch;
class SaveDatabase;

/// Starts with what its root holds; changes stay in memory until Commit() stores the whole root at once.
/// Must not outlive the store that made it.
class SaveWriter {
public:
    /// Loads the root; a failed load is logged and makes Commit() refuse, so the root is never replaced blindly.
    SaveWriter(SaveDatabase& database, std::string root);
    SaveWriter(SaveWriter&&) noexcept = default;
    SaveWriter& operator=(SaveWriter&&) noexcept = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    bool Exists(std::string_view key) const;

    /// Each setter replaces the key's value and its stored kind.
    void SetInt32(std::string_view key, int32_t value);
    void SetInt64(std::string_view key, int64_t value);
    void SetBool(std::string_view key, bool value);
    /// NaN cannot be stored; passing it is a programming error.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// Drops the key from the root at the next commit; false when it was not there.
    bool Remove(std::string_view key);

    /// Stores the root exactly as this writer holds it, durably, in one transaction; the root exists from then on.
    Status Commit();

private:
    friend class SaveBatch;

    void Set(std::string_view key, SaveValue value);

    SaveDatabase* m_Database;
    std::string m_Root;
    SaveEntries m_Entries;
    std::optional<Error> m_LoadError;
};

} // namespace hh
