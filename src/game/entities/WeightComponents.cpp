/*
 * Registers the two weight behaviours by name, each handing its JSON to the component's own
 * Configure; the summon point also gets a resource manager.
 */
#include "game/entities/WeightComponents.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "framework/ResourceManager.h"
#include "game/entities/WeightSpawnerNormal.h"
#include "game/entities/WeightSummonNormal.h"

namespace hh::game {

void RegisterWeightComponents(ComponentRegistry& registry, const std::filesystem::path& assetRoot) {
    using Json = nlohmann::json;
    registry.RegisterType<WeightSpawnerNormal>(
        "WeightSpawnerNormal",
        [](WeightSpawnerNormal& c, const Json& p, const LoadContext& at) { return c.Configure(p, at); });
    // Summon points load their weight model while the scene loads, from the same asset root.
    auto resources = std::make_shared<fw::ResourceManager>(assetRoot);
    // The callback holds a shared pointer, so the resource manager lives on after this function
    // returns, and one instance serves every summon point configured through it.
    registry.RegisterType<WeightSummonNormal>(
        "WeightSummonNormal", [resources](WeightSummonNormal& c, const Json& p, const LoadContext& at) {
            return c.Configure(p, at, *resources);
        });
}

} // namespace hh::game
