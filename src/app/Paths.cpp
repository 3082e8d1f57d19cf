#include "app/Paths.h"

#include <cstdlib>

namespace hh::app {
namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::filesystem::path ResolveAssetRoot(const std::filesystem::path& option, const std::filesystem::path& executable) {
    if (!option.empty())
        return option;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path exe = ec ? executable : self;
    const std::filesystem::path beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside / "GameMain", ec))
        return beside;
    return HH_SOURCE_ASSETS;
}

std::filesystem::path ResolveDataDir(const std::filesystem::path& option) {
    if (!option.empty())
        return option;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"))
        return std::filesystem::path(xdg) / "haulhero";
    if (const char* home = NonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "haulhero";
    return std::filesystem::current_path() / "haulhero-data";
}

bool DisplayAvailable() { return NonEmptyEnv("DISPLAY") != nullptr || NonEmptyEnv("WAYLAND_DISPLAY") != nullptr; }

} // namespace hh::app
