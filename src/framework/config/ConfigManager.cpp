/*
 * Fills a name-to-text map from config assets and converts the text on each typed read. ReadData
 * hands the loaded text to ParseData and reports the outcome as a queued event, while ParseData
 * can also be called directly with text. The typed getters share Find for the lookup and ReadTyped
 * for the fallback to the default.
 */
#include "framework/config/ConfigManager.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/TabSeparatedText.h"
#include "framework/TextParse.h"
#include "framework/config/ConfigEvents.h"
#include "framework/LoadEventArgs.h"

namespace hh::fw {
namespace {

constexpr size_t kColumnCount = 4; // marker, name, note, value
constexpr size_t kNameColumn = 1;
constexpr size_t kValueColumn = 3;

// A missing name gives the default silently; text that does not parse is logged on every read,
// since the outcome is not remembered.
template <class T>
T ReadTyped(const std::string* text, std::string_view name, T defaultValue, std::optional<T> (*parse)(std::string_view),
            std::string_view typeName) {
    if (!text)
        return defaultValue;
    if (std::optional<T> value = parse(*text))
        return *value;
    Log::Warn("config '{}': '{}' is not {}; using the default", name, *text, typeName);
    return defaultValue;
}

// Gives ReadTyped a parser that returns optional<int>, whichever type int32_t is an alias of.
std::optional<int> ParseInt(std::string_view text) { return ParseInt32(text); }

} // namespace

void ConfigManager::ReadData(const std::string& assetName, int priority, UserData userData) {
    // The callbacks hold `this`, so the manager must still exist when the resource manager
    // completes the request.
    m_Resources.LoadText(
        assetName, priority,
        [this](const Asset& asset, float duration, const UserData& data) {
            // A malformed asset raises the same failure event as an unreadable one, so handlers
            // need only one path. The duration reported on success was measured before this parse.
            if (Status parsed = ParseData(asset.text, asset.name); !parsed) {
                FireLoadFailure<LoadConfigFailureEventArgs>(m_Events, this, asset.name, parsed.ErrorMessage(), data);
                return;
            }
            FireLoadSuccess<LoadConfigSuccessEventArgs>(m_Events, this, asset.name, duration, data);
        },
        [this](const std::string& name, const std::string& error, const UserData& data) {
            FireLoadFailure<LoadConfigFailureEventArgs>(m_Events, this, name, error, data);
        },
        std::move(userData));
}

Status ConfigManager::ParseData(std::string_view text, std::string_view fileName) {
    auto rows = SplitTextRows(text, fileName);
    if (!rows)
        return rows.TakeError();
    // Columns are counted from 1 in messages, as a person counts them.
    // Staged first so a malformed row leaves the values as they were.
    std::map<std::string, std::string, std::less<>> staged;
    for (const TextRow& row : *rows) {
        const std::vector<std::string_view> columns = SplitColumns(row.text);
        // The message points at the first missing or surplus column: 2 columns found gives min(2,
        // 4) + 1 = 3, and 6 found gives 5.
        if (columns.size() != kColumnCount)
            return Error{fmt::format("{}: line {}, column {}: expected {} tab-separated columns (marker, name, note, "
                                     "value), found {}",
                                     fileName, row.line, std::min(columns.size(), kColumnCount) + 1, kColumnCount,
                                     columns.size())};
        const std::string_view name = columns[kNameColumn];
        if (name.empty())
            return Error{fmt::format("{}: line {}, column {}: empty config name", fileName, row.line, kNameColumn + 1)};
        // Checks both the values already held and the rows above in this text. Parsing the same
        // rows a second time therefore fails unless their names were removed first.
        if (HasConfig(name) || staged.find(name) != staged.end())
            return Error{fmt::format("{}: line {}, column {}: duplicate config name '{}'", fileName, row.line,
                                     kNameColumn + 1, name)};
        // Copied into strings because the views point into the caller's text, which need not
        // outlive this call.
        staged.emplace(std::string(name), std::string(columns[kValueColumn]));
    }
    // merge would leave taken names behind in `staged`, but the duplicate check has ruled them
    // out, so every row moves over.
    m_Values.merge(staged);
    return {};
}

// emplace does not overwrite: a taken name keeps its old value. To change one, remove it first.
bool ConfigManager::AddConfig(std::string_view name, std::string_view value) {
    return m_Values.emplace(std::string(name), std::string(value)).second;
}

bool ConfigManager::RemoveConfig(std::string_view name) {
    auto it = m_Values.find(name);
    if (it == m_Values.end())
        return false;
    m_Values.erase(it);
    return true;
}

// The pointer refers to the stored text and is valid only until that entry is removed.
const std::string* ConfigManager::Find(std::string_view name) const {
    auto it = m_Values.find(name);
    return it == m_Values.end() ? nullptr : &it->second;
}

bool ConfigManager::GetBool(std::string_view name, bool defaultValue) const {
    return ReadTyped<bool>(Find(name), name, defaultValue, &ParseBool, "true or false");
}

int ConfigManager::GetInt(std::string_view name, int defaultValue) const {
    return ReadTyped<int>(Find(name), name, defaultValue, &ParseInt, "a 32-bit integer");
}

float ConfigManager::GetFloat(std::string_view name, float defaultValue) const {
    return ReadTyped<float>(Find(name), name, defaultValue, &ParseFloat, "a number");
}

std::string ConfigManager::GetString(std::string_view name, std::string_view defaultValue) const {
    const std::string* text = Find(name);
    return text ? *text : std::string(defaultValue);
}

} // namespace hh::fw
