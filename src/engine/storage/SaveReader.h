#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/storage/SaveValue.h"

namespace hh {

/// A snapshot of one root taken when the reader was opened; later commits do not change it.
/// Integer reads accept either stored width: widened always, narrowed with saturation to the int32 range.
class SaveReader {
public:
    /// A root as loaded from the file named in messages.
    SaveReader(std::string file, std::string root, bool rootExists, SaveEntries entries);
    /// A root whose load failed; every read reports the failure.
    SaveReader(std::string file, std::string root, Error loadError);

    const std::string& Root() const { return m_Root; }
    /// Whether the root was ever committed (it may be empty).
    bool RootExists() const { return m_RootExists; }
    bool Exists(std::string_view key) const;
    /// The kind the key was last stored as; nothing when it is missing.
    std::optional<SaveKind> StoredKind(std::string_view key) const;

    /// Errors name the file, root and key when the key is missing or holds another kind.
    Result<int32_t> GetInt32(std::string_view key) const;
    Result<int64_t> GetInt64(std::string_view key) const;
    Result<bool> GetBool(std::string_view key) const;
    Result<float> GetFloat(std::string_view key) const;
    Result<std::string> GetString(std::string_view key) const;

    /// False, leaving out untouched, when the key is missing or holds another kind (the latter is logged).
    bool TryGetInt32(std::string_view key, int32_t& out) const;
    bool TryGetInt64(std::string_view key, int64_t& out) const;
    bool TryGetBool(std::string_view key, bool& out) const;
    bool TryGetFloat(std::string_view key, float& out) const;
    bool TryGetString(std::string_view key, std::string& out) const;

private:
    template <class T>
    using Converter = std::optional<T> (*)(const SaveValue&);

    template <class T>
    Result<T> Get(std::string_view key, std::string_view wanted, Converter<T> convert) const;
    template <class T>
    bool TryGet(std::string_view key, T& out, std::string_view wanted, Converter<T> convert) const;
    std::string Mismatch(std::string_view key, const SaveValue& value, std::string_view wanted) const;

    std::string m_File;
    std::string m_Root;
    bool m_RootExists = false;
    SaveEntries m_Entries;
    std::optional<Error> m_LoadError;
};

} // namespace hh
