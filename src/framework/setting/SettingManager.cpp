/*
 * Keeps settings as one JSON object in memory, read from a file on construction and written back
 * by Save. A file that cannot be parsed, or does not hold an object, is renamed out of the way so
 * its content is kept. Save writes a temporary file, flushes it and then renames it over the real
 * one, so the old settings stay in place until the new ones are complete. The typed getters share
 * Find and return the caller's default when a key is missing or has the wrong type.
 */
#include "framework/setting/SettingManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace hh::fw {
namespace {

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's own struct, unlike localtime, which shares a static one.
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

/// Writes the whole text and flushes it to the disk, so a rename never exposes a half-written file.
Status WriteDurably(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Error{fmt::format("{}: cannot create: {}", file.string(), std::strerror(errno))};
    size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than asked, so the loop continues from the count reached:
        // after 4096 of 10000 bytes, the next call offers 5904.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal interrupted the call before any byte was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return Error{fmt::format("{}: write failed: {}", file.string(), std::strerror(error))};
        }
        written += static_cast<size_t>(n);
    }
    // Must come before the caller's rename; otherwise a crash could leave the new name pointing at
    // data that had not reached the disk.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return Error{fmt::format("{}: flush failed: {}", file.string(), std::strerror(error))};
    }
    // Some file systems report a delayed write error at close, so it counts as a failed write.
    if (::close(fd) != 0)
        return Error{fmt::format("{}: close failed: {}", file.string(), std::strerror(errno))};
    return {};
}

} // namespace

SettingManager::SettingManager(std::filesystem::path file) : m_File(std::move(file)) { Load(); }

void SettingManager::Load() {
    // Set before the early returns, so each failure below leaves an empty object to work with.
    m_Values = nlohmann::json::object();
    std::error_code error;
    // An error during the check also gives false here, so it is treated like a missing file.
    if (!std::filesystem::exists(m_File, error))
        return;
    auto text = ReadTextFile(m_File);
    if (!text) {
        // Unreadable is not corrupt: leave the file for a person to look at.
        Log::Error("settings: {}; starting with no settings", text.ErrorMessage());
        return;
    }
    auto json = ParseJson(*text, m_File.string());
    if (!json)
        return MoveAside(json.ErrorMessage());
    // Valid JSON such as [1, 2] parses but has no keys to look up.
    if (!json->is_object())
        return MoveAside(fmt::format("{}: /: expected an object of settings", m_File.string()));
    m_Values = std::move(*json);
}

void SettingManager::MoveAside(const std::string& reason) {
    std::filesystem::path aside = m_File;
    aside += ".corrupt-" + TimeStamp();
    std::error_code error;
    // The first try has no number. If that name is taken, the next ones end in -2, -3 and so on,
    // so an earlier copy is not overwritten.
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        // Starts again from the original name because += appends to the path.
        aside = m_File;
        aside += fmt::format(".corrupt-{}-{}", TimeStamp(), n);
    }
    std::filesystem::rename(m_File, aside, error);
    if (error)
        Log::Error("settings: {}; could not move it aside to {}: {}; starting with no settings", reason,
                   aside.string(), error.message());
    else
        Log::Error("settings: {}; moved it aside to {}; starting with no settings", reason, aside.string());
}

Status SettingManager::Save() const {
    std::error_code error;
    if (m_File.has_parent_path()) {
        // An existing folder is not an error, so this can run on each save.
        std::filesystem::create_directories(m_File.parent_path(), error);
        if (error)
            return Error{fmt::format("{}: cannot create its folder: {}", m_File.string(), error.message())};
    }
    std::filesystem::path temporary = m_File;
    // Placed beside the real file because rename cannot cross file systems.
    temporary += ".tmp";
    if (Status s = WriteDurably(temporary, m_Values.dump(2) + "\n"); !s)
        return s;
    // Replaces an existing file in one step on POSIX, so a reader sees the old content or the new,
    // not a mixture.
    std::filesystem::rename(temporary, m_File, error);
    if (error)
        return Error{fmt::format("{}: cannot replace it with {}: {}", m_File.string(), temporary.string(),
                                 error.message())};
    return {};
}

// Changes the values in memory; the file keeps the setting until Save.
bool SettingManager::RemoveSetting(std::string_view key) {
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return false;
    m_Values.erase(it);
    return true;
}

const nlohmann::json* SettingManager::Find(std::string_view key) const {
    auto it = m_Values.find(key);
    // The pointer refers into m_Values, so it must not be kept across a removal or reload.
    return it == m_Values.end() ? nullptr : &*it;
}

bool SettingManager::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return defaultValue;
    // Numbers are not converted: a stored 1 is logged and gives the default. A missing key gives
    // the default without a warning.
    if (value->is_boolean())
        return value->get<bool>();
    Log::Warn("settings {}: '{}' is {}, not a boolean", m_File.string(), key, value->dump());
    return defaultValue;
}

int SettingManager::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return defaultValue;
    if (value->is_number_integer()) {
        const int64_t wide = value->get<int64_t>();
        // Checked in 64 bits before narrowing: 3000000000 is above 2147483647, so it falls through
        // to the warning and the default. A stored 5.0 is a floating-point value and ends there
        // too.
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
            return static_cast<int>(wide);
    }
    Log::Warn("settings {}: '{}' is {}, not a 32-bit integer", m_File.string(), key, value->dump());
    return defaultValue;
}

float SettingManager::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return defaultValue;
    // Accepts integers as well, so a stored 1 reads as 1.0.
    if (value->is_number())
        return value->get<float>();
    Log::Warn("settings {}: '{}' is {}, not a number", m_File.string(), key, value->dump());
    return defaultValue;
}

std::string SettingManager::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return std::string(defaultValue);
    // A number is not turned into text: a stored 5 is logged and gives the default.
    if (value->is_string())
        return value->get<std::string>();
    Log::Warn("settings {}: '{}' is {}, not a string", m_File.string(), key, value->dump());
    return std::string(defaultValue);
}

} // namespace hh::fw
