#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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

/// Why a file under src/ may not include an outside library's header, or nothing when it may: the libraries one module
/// wraps (SQLite, OpenSSL, curl, Bullet, Recast, stb) are included by that module's folder alone.
std::optional<std::string> CheckOutsideInclude(std::string_view file, std::string_view included);

/// What a scan of a source tree found.
struct LayerScan {
    int includes = 0;                 ///< includes of the tree's own headers, checked
    std::vector<std::string> breaks;  ///< "src/<file>:<line>: folder X may not include …", one per break
    std::map<std::string, std::set<std::string>> uses; ///< folder → the other listed folders its files include
};

/// Reads every `#include "…"` and `#include <…>` in the .h/.cpp files under the source root.
LayerScan ScanIncludes(const std::filesystem::path& sourceRoot);

/// The library a listed folder builds: "engine/nav" → "engine_nav", "services" → "services".
std::string LibraryOf(std::string_view folder);

/// Library → the libraries it links, read from the build's "<library> <link>;<link>…" lines.
using LinkGraph = std::map<std::string, std::vector<std::string>, std::less<>>;
LinkGraph ReadLinkGraph(const std::filesystem::path& file);

/// Whether a library reaches another through its links (a library reaches itself).
bool Reaches(const LinkGraph& links, const std::string& from, const std::string& to);

} // namespace hh::test
