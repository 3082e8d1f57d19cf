#include "engine/platform/DataDir.h"

namespace hh {

Result<std::filesystem::path> DefaultDataDir(const char* homeEnv, const char* xdgDataHomeEnv,
                                             std::string_view appName) {
    // Relative XDG paths are invalid by the standard and must be ignored.
    if (xdgDataHomeEnv && *xdgDataHomeEnv && std::filesystem::path(xdgDataHomeEnv).is_absolute())
        return std::filesystem::path(xdgDataHomeEnv) / appName;
    if (homeEnv && *homeEnv)
        return std::filesystem::path(homeEnv) / ".local" / "share" / appName;
    return Error{"no data directory: neither XDG_DATA_HOME (absolute) nor HOME is set; pass --data-dir"};
}

} // namespace hh
