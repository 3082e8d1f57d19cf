#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace hh {
class PrefsStore;
}

namespace hh::services {

/// Typed values in the preferences store under versioned keys: stored key = prefix + key + version ("1").
class ADataManager {
public:
    static constexpr int _version = 1;
    static constexpr std::string_view _prefix = "";

    /// The current services context's store, which the root sets while it lives. Without one, reads give defaults
    /// and writes are dropped.
    static PrefsStore* Store();

    /// The key as stored: "TIMESTAMP" -> "TIMESTAMP1".
    static std::string StoredKey(std::string_view key);

    /// A stored integer beyond an int's range reads as the nearest int.
    static int GetInt(std::string_view key, int fallback);
    static void SetInt(std::string_view key, int value);
    /// Stored as 1 or 0; true only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key, bool fallback);
    static void SetBool(std::string_view key, bool value);
    static std::string GetString(std::string_view key, std::string_view fallback);
    static void SetString(std::string_view key, std::string_view value);
    /// JSON text parsed into T; a stored text that does not parse as T reads as the default, with a log line.
    template <class T>
    static T GetObject(std::string_view key, std::string_view defaultJson);
    template <class T>
    static void SetObject(std::string_view key, const T& value) {
        SetString(key, nlohmann::json(value).dump());
    }
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};

template <class T>
T ADataManager::GetObject(std::string_view key, std::string_view defaultJson) {
    const std::string text = HasKey(key) ? GetString(key, defaultJson) : std::string(defaultJson);
    try {
        return nlohmann::json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& e) {
        Log::Error("prefs.db: {}: stored value is not valid ({}); using the default", StoredKey(key), e.what());
        return nlohmann::json::parse(defaultJson).get<T>();
    }
}

} // namespace hh::services
