#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace hh::app {

/// The asset root: the option when given, else "assets" next to the executable, else the installed assets
/// ("../share/haulhero" from it), else the source tree's.
std::filesystem::path ResolveAssetRoot(const std::filesystem::path& option, const std::filesystem::path& executable);

/// Whether the asset root holds the game: a "GameMain" folder, the UI font and the world labels' font. The error
/// names the folder or the font file that is missing; the files the boot reads are checked as it reads them.
Status CheckAssetRoot(const std::filesystem::path& assetRoot);

/// Where the program keeps its data, and a note to show when that place is a fallback the user did not choose.
struct DataDirChoice {
    std::filesystem::path dir;
    std::string note;
};
/// The option when given, else the XDG data dir; with neither XDG_DATA_HOME nor HOME set, "haulhero-data" in the
/// working directory, with a note that says so.
DataDirChoice ResolveDataDir(const std::filesystem::path& option);
/// The files the program keeps in its data directory: each is a file or not there at all.
inline constexpr std::string_view kDataDirFiles[] = {"save.db", "save.db-wal", "save.db-shm", "prefs.db",
                                                     "prefs.db-wal", "prefs.db-shm", "device-id", "haulhero.log",
                                                     "analytics.jsonl", "attribution.jsonl"};
/// Whether a display server is reachable as far as the environment tells (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

} // namespace hh::app
