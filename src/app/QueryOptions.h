#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace hh::app {

/// A page's query string as the program's command line: `?autoplay&seed=1&seconds=120` is
/// `--autoplay --seed 1 --seconds 120`. Keys and values are URL-decoded ('+' is a space, %XX a byte; a broken
/// escape stays as written); `key=` passes an empty value, so the option's own check names it.
std::vector<std::string> QueryToArguments(std::string_view query);

/// Where the browser build keeps its files: the saves on IndexedDB, the assets packed with the page.
inline constexpr const char* kPageDataDir = "/haulhero";
inline constexpr const char* kPageAssets = "/assets";

/// The command line of a page: its query's options, and for what the query leaves out, the page's data dir and
/// assets and a window the browser window's size (CSS pixels, within the option's bounds).
std::vector<std::string> PageArguments(std::string_view query, glm::ivec2 browserWindow);

} // namespace hh::app
