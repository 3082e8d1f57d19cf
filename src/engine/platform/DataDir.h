#pragma once
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Result.h"

namespace hh {

/// Where an application keeps its data by the XDG rules: $XDG_DATA_HOME/<app> when that is an absolute path,
/// else $HOME/.local/share/<app>. The caller passes the variables' values (null when unset).
Result<std::filesystem::path> DefaultDataDir(const char* homeEnv, const char* xdgDataHomeEnv,
                                             std::string_view appName);

} // namespace hh

namespace hh {

/// Makes sure `dir` exists and takes new files: creates it with its parents, then writes and removes a probe
/// file, and that none of the program's own `files` in it is a directory or another non-file. The error names the
/// dir or the file and the reason (a file in its place, no permission, a read-only place).
Status PrepareDataDir(const std::filesystem::path& dir, std::span<const std::string_view> files = {});

} // namespace hh
