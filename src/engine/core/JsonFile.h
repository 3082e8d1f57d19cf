#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace hh {

/// Parses JSON text; a syntax error names the file, line and column.
Result<nlohmann::json> ParseJson(std::string_view text, std::string_view fileName);
/// Reads and parses a JSON file; a missing file is an error naming it.
Result<nlohmann::json> LoadJsonFile(const std::filesystem::path& file);
/// Reads a whole file as text.
Result<std::string> ReadTextFile(const std::filesystem::path& file);

} // namespace hh
