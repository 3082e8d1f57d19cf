/*
 * Answers typed reads from a copy of one root's entries held in memory, without going back to the
 * database. The public getters pass a converter and a phrase for the wanted type to two shared
 * templates: Get returns an error that explains the failure, while TryGet returns false and logs
 * only a kind mismatch.
 */
#include "engine/storage/SaveReader.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace hh {
namespace {

// The wanted text follows "cannot be read as" in the mismatch message, so it carries its own
// article. Both integer widths share it.
constexpr std::string_view kInteger = "an integer";

} // namespace

SaveReader::SaveReader(std::string file, std::string root, bool rootExists, SaveEntries entries)
    : m_File(std::move(file)), m_Root(std::move(root)), m_RootExists(rootExists), m_Entries(std::move(entries)) {}

// The entries stay empty and m_RootExists stays false, so Exists, StoredKind and the TryGet calls
// see each key as missing. Only the Get calls return the load error.
SaveReader::SaveReader(std::string file, std::string root, Error loadError)
    : m_File(std::move(file)), m_Root(std::move(root)), m_LoadError(std::move(loadError)) {}

bool SaveReader::Exists(std::string_view key) const { return m_Entries.find(key) != m_Entries.end(); }

std::optional<SaveKind> SaveReader::StoredKind(std::string_view key) const {
    auto found = m_Entries.find(key);
    if (found == m_Entries.end())
        return std::nullopt;
    return KindOf(found->second);
}

Result<int32_t> SaveReader::GetInt32(std::string_view key) const { return Get(key, kInteger, &SaveValueAsInt32); }
Result<int64_t> SaveReader::GetInt64(std::string_view key) const { return Get(key, kInteger, &SaveValueAsInt64); }
Result<bool> SaveReader::GetBool(std::string_view key) const { return Get(key, "a bool", &SaveValueAsBool); }
Result<float> SaveReader::GetFloat(std::string_view key) const { return Get(key, "a float", &SaveValueAsFloat); }
Result<std::string> SaveReader::GetString(std::string_view key) const {
    return Get(key, "a string", &SaveValueAsString);
}

bool SaveReader::TryGetInt32(std::string_view key, int32_t& out) const {
    return TryGet(key, out, kInteger, &SaveValueAsInt32);
}
bool SaveReader::TryGetInt64(std::string_view key, int64_t& out) const {
    return TryGet(key, out, kInteger, &SaveValueAsInt64);
}
bool SaveReader::TryGetBool(std::string_view key, bool& out) const {
    return TryGet(key, out, "a bool", &SaveValueAsBool);
}
bool SaveReader::TryGetFloat(std::string_view key, float& out) const {
    return TryGet(key, out, "a float", &SaveValueAsFloat);
}
bool SaveReader::TryGetString(std::string_view key, std::string& out) const {
    return TryGet(key, out, "a string", &SaveValueAsString);
}

// Private and used only by the getters above, so the definition can stay out of the header.
template <class T>
Result<T> SaveReader::Get(std::string_view key, std::string_view wanted, Converter<T> convert) const {
    // Checked first, because the empty entries of a failed load would otherwise be reported as a
    // missing key.
    if (m_LoadError)
        return *m_LoadError;
    auto found = m_Entries.find(key);
    if (found == m_Entries.end())
        return Error{fmt::format("save file {}: root '{}' has no key '{}'", m_File, m_Root, key)};
    std::optional<T> value = convert(found->second);
    if (!value)
        return Error{Mismatch(key, found->second, wanted)};
    return std::move(*value);
}

template <class T>
bool SaveReader::TryGet(std::string_view key, T& out, std::string_view wanted, Converter<T> convert) const {
    auto found = m_Entries.find(key);
    if (found == m_Entries.end())
        return false;
    std::optional<T> value = convert(found->second);
    if (!value) {
        Log::Error("{}", Mismatch(key, found->second, wanted));
        return false;
    }
    // Assigned only after both checks, so a caller can put a default in out beforehand and ignore
    // the result.
    out = std::move(*value);
    return true;
}

// Names the stored kind next to the wanted one, so the message shows both sides of the
// disagreement.
std::string SaveReader::Mismatch(std::string_view key, const SaveValue& value, std::string_view wanted) const {
    return fmt::format("save file {}: root '{}' key '{}' is stored as {} and cannot be read as {}", m_File, m_Root, key,
                       SaveKindName(KindOf(value)), wanted);
}

} // namespace hh
