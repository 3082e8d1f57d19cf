#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hh::test {

/// The folders under src/ in layer order: a folder includes only itself and the folders before it.
std::span<const std::string_view> LayerFolders();

/// Why a file under src/ may not include a header (both paths relative to src/), or nothing when it may:
/// "folder X may not include folder Y". A path outside every listed folder breaks the order too.
std::optional<std::string> CheckInclude(std::string_view file, std::string_view included);

/// What a scan of a source tree found.
struct LayerScan {
    int includes = 0;                 ///< includes of the tree's own headers, checked
    std::vector<std::string> breaks;  ///< "src/<file>:<line>: folder X may not include folder Y", one per break
};

/// Reads every `#include "…"` (and `#include <…>` of our own folders) in the .h/.cpp files under the source root.
LayerScan ScanIncludes(const std::filesystem::path& sourceRoot);

} // namespace hh::test
