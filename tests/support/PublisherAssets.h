#pragma once
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace hh::test {

/// Copies the shipped assets to `to` with the publisher configuration changed by a JSON merge patch.
void CopyAssetsWithConfig(const std::filesystem::path& to, const nlohmann::json& patch);

/// Every line of a JSON-lines file, parsed; empty when the file is missing.
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file);

} // namespace hh::test
