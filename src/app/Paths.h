#pragma once
#include <filesystem>

namespace hh::app {

/// The asset root: the option when given, else "assets" next to the executable, else the source tree's.
std::filesystem::path ResolveAssetRoot(const std::filesystem::path& option, const std::filesystem::path& executable);
/// The data dir: the option when given, else $XDG_DATA_HOME/haulhero, else ~/.local/share/haulhero.
std::filesystem::path ResolveDataDir(const std::filesystem::path& option);
/// Whether a display server is reachable as far as the environment tells (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

} // namespace hh::app
