/*
 * Prepares a level's play area when its entity is shown. The Map is reset before the navigation
 * mesh is baked, and a failed bake is only logged, so the show still completes.
 */
#include "game/entities/Level.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"
#include "game/common/Constant.h"
#include "game/data/LevelData.h"
#include "game/entities/Map.h"
#include "game/entities/ObjectLayers.h"

namespace hh::game {

void Level::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    SetLayerRecursively(Owner(), Constant::Layer::FinishZoneLayerId());
}

void Level::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_LevelData = std::dynamic_pointer_cast<game::LevelData>(userData);
    m_Map = Owner().GetComponent<game::Map>();
    // The reset also drops the map's player record, so SetPlayerData has to come after this show.
    if (m_Map)
        m_Map->ResetForNewLevel();
    // The partners walk on the ground this level brings, with its obstacles cut out.
    if (Navigation* navigation = Navigation::Of(GetWorld()))
        if (Status baked = navigation->Bake(); !baked)
            Log::Error("level '{}': no navigation mesh: {}", Owner().Name(), baked.ErrorMessage());
}

} // namespace hh::game
