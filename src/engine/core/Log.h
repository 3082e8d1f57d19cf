#pragma once
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Result.h"

namespace hh::Log {

/// Sends warnings and errors (info lines too when verbose) to stderr and, when a directory is given, every line to a
/// rotated "haulhero.log" in it. A log file that cannot be opened is the error (naming the file and why).
Status Init(const std::filesystem::path& logDirectory, bool verbose = false);
void Shutdown();
/// Writes out what the sinks hold.
void Flush();

void Write(int level, std::string_view message);

/// Error lines logged since start; the run report prints them.
int ErrorCount();

constexpr int kDebug = 1;
constexpr int kInfo = 2;
constexpr int kWarn = 3;
constexpr int kError = 4;

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(kDebug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(kInfo, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Write(kWarn, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(kError, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace hh::Log
