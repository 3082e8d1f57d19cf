#pragma once
#include <filesystem>

namespace hh {
class ComponentRegistry;
}

namespace hh::game {

/// The scene behaviours of the weights that levels name: "WeightSpawnerNormal" and "WeightSummonNormal".
void RegisterWeightComponents(ComponentRegistry& registry, const std::filesystem::path& assetRoot);

} // namespace hh::game
