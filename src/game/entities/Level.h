#pragma once
#include <memory>

#include "game/common/Entity.h"

namespace hh::game {

class LevelData;
class Map;

/// The level entity: its object template carries the whole play area, held together by its Map.
class Level : public Entity {
public:
    /// The record of the current show, or null.
    const std::shared_ptr<game::LevelData>& LevelData() const { return m_LevelData; }
    /// The Map on the level's object, or null when the template has none.
    game::Map* Map() const { return m_Map; }

protected:
    /// Puts the level's object and all its descendants on the finish-zone layer.
    void OnInit(const fw::UserData& userData) override;
    /// Takes the record and the map, and starts the map afresh: a pooled level object comes back for later levels.
    /// Bakes the world's navigation mesh from the ground now shown.
    void OnShow(const fw::UserData& userData) override;

private:
    std::shared_ptr<game::LevelData> m_LevelData;
    game::Map* m_Map = nullptr;
};

} // namespace hh::game
