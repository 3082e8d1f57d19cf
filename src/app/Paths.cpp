/*
 * Decides where a run finds its assets and keeps its data, and whether a display can be expected.
 * Each lookup tries the caller's option first and then a fixed list of places, so the order of the
 * checks is the precedence. ResolveAssetRoot can return a path it never looked at, so
 * CheckAssetRoot is the step that turns a bad root into an error.
 */
#include "app/Paths.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/platform/DataDir.h"
#include "engine/render/UiResources.h"
#include "engine/render/WorldLabel.h"

namespace hh::app {
namespace {

#if !defined(__EMSCRIPTEN__)
const char* NonEmptyEnv(const char* name) {
    // A variable set to nothing counts as unset: DISPLAY="" gives null here.
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
#endif

} // namespace

std::filesystem::path ResolveAssetRoot(const std::filesystem::path& option, const std::filesystem::path& executable) {
    if (!option.empty())
        return option;
    std::error_code ec;
    // The link names the real program file even when the program was started by a bare name
    // through PATH. Where it cannot be read, ec is set and the caller's path is used.
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    const std::filesystem::path exe = ec ? executable : self;
    // A build keeps them beside the program; an installation under the prefix's data dir, found from the program's
    // own place so that a moved prefix still works.
    for (const std::filesystem::path& root : {exe.parent_path() / "assets", exe.parent_path() / HH_INSTALLED_ASSETS})
        if (std::filesystem::is_directory(root / "GameMain", ec))
            return root.lexically_normal();
    return HH_SOURCE_ASSETS;
}

Status CheckAssetRoot(const std::filesystem::path& assetRoot) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetRoot / "GameMain", ec))
        return Error{fmt::format("the asset root {} holds no GameMain folder; pass --assets with the game's assets",
                                 assetRoot.string())};
    const auto fonts = UiResources::FontFiles(assetRoot, UiResources::kDefaultFont);
    // Either of the two font files is enough; the error comes only when both are missing.
    if (!std::filesystem::is_regular_file(fonts[0], ec) && !std::filesystem::is_regular_file(fonts[1], ec))
        return Error{fmt::format("{}: the UI font is missing (also looked for {})", fonts[1].string(),
                                 fonts[0].string())};
    const std::filesystem::path labels = assetRoot / "Fonts" / (std::string(WorldLabel::kDefaultFont) + ".ttf");
    if (!std::filesystem::is_regular_file(labels, ec))
        return Error{fmt::format("{}: the font of the labels over characters is missing", labels.string())};
    return {};
}

DataDirChoice ResolveDataDir(const std::filesystem::path& option) {
    if (!option.empty())
        return {option, {}};
    Result<std::filesystem::path> standard =
        DefaultDataDir(std::getenv("HOME"), std::getenv("XDG_DATA_HOME"), "haulhero");
    if (standard)
        return {*standard, {}};
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    // If even the working directory cannot be read, the fallback becomes the relative path
    // "./haulhero-data".
    const std::filesystem::path fallback = (ec ? std::filesystem::path(".") : here) / "haulhero-data";
    return {fallback, fmt::format("neither XDG_DATA_HOME nor HOME is set: the save, preferences and log are kept in "
                                  "{} (choose another place with --data-dir)",
                                  fallback.string())};
}

bool DisplayAvailable() {
#if defined(__EMSCRIPTEN__)
    return true; // the page's canvas
#else
    return NonEmptyEnv("DISPLAY") != nullptr || NonEmptyEnv("WAYLAND_DISPLAY") != nullptr;
#endif
}

} // namespace hh::app
