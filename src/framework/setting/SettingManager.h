#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace hh::fw {

/// Persisted key/value settings in one JSON file (`<data-dir>/settings.json`). Changes stay in memory until
/// Save(), which replaces the file atomically. A corrupt file is moved aside (settings.json.corrupt-<time>) and
/// reported, never silently lost.
class SettingManager {
public:
    /// Loads the file when it exists.
    explicit SettingManager(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_File; }
    /// Writes a temporary file beside the settings file and renames it over it.
    Status Save() const;
    /// Drops the unsaved changes and reads the file again.
    void Load();

    bool HasSetting(std::string_view key) const { return m_Values.contains(key); }
    /// False when there was no such setting.
    bool RemoveSetting(std::string_view key);
    void RemoveAllSettings() { m_Values = nlohmann::json::object(); }
    size_t Count() const { return m_Values.size(); }

    // A missing key gives the default; a value of another type is logged and gives the default.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetBool(std::string_view key, bool value) { m_Values[std::string(key)] = value; }
    void SetInt(std::string_view key, int value) { m_Values[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) { m_Values[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) { m_Values[std::string(key)] = std::string(value); }

private:
    const nlohmann::json* Find(std::string_view key) const;
    void MoveAside(const std::string& reason);

    std::filesystem::path m_File;
    nlohmann::json m_Values = nlohmann::json::object();
};

} // namespace hh::fw
