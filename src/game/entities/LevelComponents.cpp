/*
 * Binds behaviour type names to the functions that configure them from template JSON. Map and
 * PlayerHuman read their own properties, while Region and CharacterHUD share a function that knows
 * none.
 */
#include "game/entities/LevelComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonProperties.h"
#include "game/entities/CharacterHUD.h"
#include "game/entities/Map.h"
#include "game/entities/PlayerHuman.h"
#include "game/entities/Region.h"

namespace hh::game {
namespace {

/// A behaviour that takes no properties.
template <class T>
Status ConfigureBare(T&, const nlohmann::json& properties, const LoadContext& at) {
    // The list of known keys is empty, so a property given to such a behaviour is reported as an
    // error instead of being silently ignored.
    return RejectUnknownKeys(properties, {}, at);
}

} // namespace

void RegisterLevelComponents(ComponentRegistry& registry) {
    registry.RegisterType<Map>("Map", [](Map& map, const nlohmann::json& p, const LoadContext& at) {
        return map.Configure(p, at);
    });
    registry.RegisterType<Region>("Region", ConfigureBare<Region>);
    registry.RegisterType<PlayerHuman>(
        "PlayerHuman", [](PlayerHuman& human, const nlohmann::json& p, const LoadContext& at) {
            return human.Configure(p, at);
        });
    registry.RegisterType<CharacterHUD>("CharacterHUD", ConfigureBare<CharacterHUD>);
}

} // namespace hh::game
