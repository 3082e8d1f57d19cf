/*
 * Checks the include rules of a source tree by text alone. ScanIncludes reads the sources line by
 * line and sends each include to one of two checks: CheckInclude compares positions in the layer
 * list, CheckOutsideInclude looks up which folder owns a library's header. Both return a reason or
 * nothing, and the scan turns reasons into messages with file and line. Separately, ReadLinkGraph
 * and Reaches answer whether one library links to another, with LibraryOf turning a folder into
 * the library name used there.
 */
#include "support/LayerOrder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>

#include <fmt/format.h>

namespace hh::test {
namespace {

// The position is the rule: moving an entry changes which includes are allowed. Keep the array
// size equal to the number of entries, since a larger one would add empty names at the end.
constexpr std::array<std::string_view, 21> kLayers{
    "engine/core",     "engine/physics", "engine/nav",     "engine/anim",    "engine/tween",  "engine/render",
    "engine/cable",    "engine/ui",      "engine/platform", "engine/audio",  "engine/storage", "engine/kits",
    "framework",       "sdk",            "services",       "game/common",   "game/data",      "game/ui",
    "game/entities",   "game/flow",      "app",
};

/// Top-level folders of our own code; an angle-bracket include of one of them is checked like a quoted one.
constexpr std::array<std::string_view, 6> kOwnRoots{"engine/", "framework/", "sdk/", "services/", "game/", "app/"};

/// Index in the layer list of the folder holding the path, or -1.
int LayerIndex(std::string_view path) {
    for (size_t i = 0; i < kLayers.size(); ++i) {
        const std::string_view layer = kLayers[i];
        // The slash must follow the name directly, so "engine/navigation/A.h" is not taken for
        // "engine/nav". The size test comes first and keeps the index in range.
        if (path.size() > layer.size() && path.starts_with(layer) && path[layer.size()] == '/')
            return static_cast<int>(i);
    }
    return -1;
}

// A path outside the list falls back to its parent folder: "tools/gen/a.cpp" gives "tools/gen",
// and a bare "main.cpp" gives "(src)". The result may point into `path`, so it must not outlive
// that string.
std::string_view FolderOf(std::string_view path) {
    const int index = LayerIndex(path);
    if (index >= 0)
        return kLayers[static_cast<size_t>(index)];
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view("(src)") : path.substr(0, slash);
}

/// Outside headers only one folder may include: the module that wraps the library.
struct OwnedHeader {
    std::string_view prefix;
    std::string_view folder;
    std::string_view library;
};
// Matched by prefix, so "Detour" also covers "DetourNavMesh.h". The first matching row decides.
constexpr std::array<OwnedHeader, 10> kOwnedHeaders{{
    {"sqlite3.h", "engine/storage", "SQLite"},
    {"openssl/", "services", "OpenSSL"},
    {"curl/", "engine/platform", "curl"},
    {"btBulletDynamicsCommon.h", "engine/physics", "Bullet"},
    {"BulletCollision/", "engine/physics", "Bullet"},
    {"LinearMath/", "engine/physics", "Bullet"},
    {"Recast", "engine/nav", "Recast"},
    {"Detour", "engine/nav", "Detour"},
    {"stb_", "engine/render", "stb"},
    {"stb/", "engine/render", "stb"},
}};

bool IsOwnHeader(std::string_view included) {
    return std::ranges::any_of(kOwnRoots, [&](std::string_view root) { return included.starts_with(root); });
}

} // namespace

std::span<const std::string_view> LayerFolders() { return kLayers; }

// A file in game/ui (17) may include engine/ui (7), as 7 <= 17; the other way round is a break. An
// unlisted path has index -1 and never passes.
std::optional<std::string> CheckInclude(std::string_view file, std::string_view included) {
    const int from = LayerIndex(file);
    const int to = LayerIndex(included);
    if (from >= 0 && to >= 0 && to <= from)
        return std::nullopt;
    const std::string_view fromFolder = FolderOf(file);
    const std::string_view toFolder = FolderOf(included);
    // When neither side is listed, the including folder is the one named as unlisted.
    if (from < 0)
        return fmt::format("folder {} may not include folder {} (folder {} is not in the layer order)", fromFolder,
                           toFolder, fromFolder);
    if (to < 0)
        return fmt::format("folder {} may not include folder {} (folder {} is not in the layer order)", fromFolder,
                           toFolder, toFolder);
    return fmt::format("folder {} may not include folder {}", fromFolder, toFolder);
}

std::optional<std::string> CheckOutsideInclude(std::string_view file, std::string_view included) {
    for (const OwnedHeader& owned : kOwnedHeaders) {
        if (!included.starts_with(owned.prefix))
            continue;
        const std::string_view folder = FolderOf(file);
        // The owner must match exactly: engine/render may include "stb_image.h", while engine/ui
        // gets the message.
        if (folder == owned.folder)
            return std::nullopt;
        return fmt::format("folder {} may not include <{}>: {} stays inside {}", folder, included, owned.library,
                           owned.folder);
    }
    // A header that matches no row, such as <vector>, is open to every folder.
    return std::nullopt;
}

LayerScan ScanIncludes(const std::filesystem::path& sourceRoot) {
    // Group 1 is the opening delimiter, group 2 the path. The anchor skips includes behind a // on
    // the same line.
    static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the list of breaks the same from run
    // to run.
    std::ranges::sort(files);

    LayerScan scan;
    for (const std::filesystem::path& path : files) {
        // Relative and with forward slashes on every platform, the form the layer names are
        // written in.
        const std::string file = path.lexically_relative(sourceRoot).generic_string();
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const std::string included = match[2].str();
            // Only angle brackets lead to the library check. A quoted "sqlite3.h" goes on to the
            // layer check and is a break there, because it lies in no listed folder.
            if (match[1].str() == "<" && !IsOwnHeader(included)) {
                if (std::optional<std::string> why = CheckOutsideInclude(file, included))
                    scan.breaks.push_back(fmt::format("src/{}:{}: {}", file, number, *why));
                continue;
            }
            ++scan.includes;
            if (std::optional<std::string> why = CheckInclude(file, included))
                scan.breaks.push_back(fmt::format("src/{}:{}: {}", file, number, *why));
            // Recorded even when the include breaks the order, so the uses show what the tree
            // really does.
            if (LayerIndex(file) >= 0 && LayerIndex(included) >= 0 && FolderOf(file) != FolderOf(included))
                scan.uses[std::string(FolderOf(file))].insert(std::string(FolderOf(included)));
        }
    }
    return scan;
}

std::string LibraryOf(std::string_view folder) {
    std::string library(folder);
    std::ranges::replace(library, '/', '_');
    return library;
}

LinkGraph ReadLinkGraph(const std::filesystem::path& file) {
    LinkGraph links;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        // Indexing creates the entry even when the line has no links, so such a library is still a
        // key. Two lines for one library add up.
        std::vector<std::string>& linked = links[line.substr(0, space)];
        if (space == std::string::npos)
            continue;
        std::string_view rest = std::string_view(line).substr(space + 1);
        while (!rest.empty()) {
            const size_t semicolon = rest.find(';');
            linked.emplace_back(rest.substr(0, semicolon));
            // "a;b" yields "a", then "b", then ends on the empty rest; a semicolon at the end adds
            // no extra name.
            rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        }
    }
    return links;
}

// A depth-first walk with its own stack. `from` equal to `to` is true even when the graph holds
// neither.
bool Reaches(const LinkGraph& links, const std::string& from, const std::string& to) {
    std::set<std::string> seen{from};
    std::vector<std::string> open{from};
    while (!open.empty()) {
        const std::string library = std::move(open.back());
        open.pop_back();
        if (library == to)
            return true;
        const auto found = links.find(library);
        // A linked library without a line of its own is a dead end, not an error.
        if (found == links.end())
            continue;
        for (const std::string& linked : found->second)
            if (seen.insert(linked).second)
                open.push_back(linked);
    }
    return false;
}

} // namespace hh::test
