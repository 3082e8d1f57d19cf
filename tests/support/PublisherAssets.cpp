/*
 * Prepares asset folders with an altered publisher configuration and reads JSON-lines output back
 * for tests.
 */
#include "support/PublisherAssets.h"

#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace hh::test {

void CopyAssetsWithConfig(const std::filesystem::path& to, const nlohmann::json& patch) {
    std::filesystem::copy(HH_TEST_ASSETS, to, std::filesystem::copy_options::recursive);
    const std::filesystem::path config = to / "Resources" / "QuorvelConfigData.json";
    nlohmann::json json = nlohmann::json::parse(ReadFile(config));
    // In a merge patch null removes a key, objects merge key by key and arrays are replaced whole.
    json.merge_patch(patch);
    WriteFile(config, json.dump(2));
}

std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    // A blank or malformed line makes parse throw.
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace hh::test
