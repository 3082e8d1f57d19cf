#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "framework/EventPool.h"
#include "framework/Object.h"
#include "framework/ResourceManager.h"

namespace hh::fw {

/// Named configuration values read from config assets, kept as text and parsed on each typed read.
/// A config asset is tab-separated like the data tables: rows of [marker, name, note, value], '#' comment lines.
class ConfigManager : public Object {
public:
    ConfigManager(ResourceManager& resources, EventPool& events) : m_Resources(resources), m_Events(events) {}

    /// Loads the asset on a later frame, then raises LoadConfigSuccess or LoadConfigFailure with the user data.
    void ReadData(const std::string& assetName, int priority, UserData userData = {});
    /// Adds every row of the text, or none when a row is malformed (the error names the file, line and column).
    Status ParseData(std::string_view text, std::string_view fileName);

    bool HasConfig(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
    /// False when the name is taken.
    bool AddConfig(std::string_view name, std::string_view value);
    bool RemoveConfig(std::string_view name);
    void RemoveAllConfigs() { m_Values.clear(); }
    size_t Count() const { return m_Values.size(); }

    // Typed reads: the default when the name is missing; a value that does not parse as the type is logged and
    // gives the default.
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    int GetInt(std::string_view name, int defaultValue = 0) const;
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view name, std::string_view defaultValue = "") const;

private:
    const std::string* Find(std::string_view name) const;

    ResourceManager& m_Resources;
    EventPool& m_Events;
    std::map<std::string, std::string, std::less<>> m_Values;
};

} // namespace hh::fw
