#pragma once

namespace hh {
class ComponentRegistry;
}

namespace hh::game {

/// Registers the power-up behaviours scenes place: "RewardItemSpawnerNormal" {"width", "height", "cellRadius",
/// "spawnerInterval", "spawnCount"}.
void RegisterRewardItemComponents(ComponentRegistry& registry);

} // namespace hh::game
