#pragma once

namespace hh {
class ComponentRegistry;
}

namespace hh::game {

/// Registers the level's behaviours so templates can name them: "Map" (see Map::Configure), "Region" {},
/// "PlayerHuman" (see PlayerHuman::Configure) and "CharacterHUD" {}.
void RegisterLevelComponents(ComponentRegistry& registry);

} // namespace hh::game
