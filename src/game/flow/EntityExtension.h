#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/entity/EntityLogicType.h"
#include "game/common/EntityData.h"

namespace hh::fw {
class EntityManager;
}

namespace hh::game {

class Entity;
class LevelData;
class PlayerData;
class WeightData;
class WeightSpawnerData;

/// Showing, finding and hiding the game's entities, and their serial ids. Every show is asynchronous: the entity
/// manager raises a show success (or failure) event carrying the record, and the record reaches the logic's show
/// hook.
class EntityExtension {
public:
    EntityExtension() = delete;

    /// The next serial id: -1, -2, ... from one counter that is never reset during a run. Positive ids are fixed
    /// ids chosen by callers (the player is 1), so the two never collide.
    static int32_t GenerateSerialId();

    /// Shows the entity of the record's type (a row of the entity table) with that logic, in that group. A null
    /// record or a type id without a row shows nothing and raises no event.
    static void ShowEntity(fw::EntityManager& entityManager, const fw::EntityLogicType& logicType,
                           const std::string& entityGroup, int priority, std::shared_ptr<EntityData> data);
    template <class TLogic>
    static void ShowEntity(fw::EntityManager& entityManager, const std::string& entityGroup, int priority,
                           std::shared_ptr<EntityData> data) {
        ShowEntity(entityManager, fw::EntityLogicType::Of<TLogic>(), entityGroup, priority, std::move(data));
    }

    /// The level, in group "Level".
    static void ShowLevel(fw::EntityManager& entityManager, std::shared_ptr<LevelData> data);
    /// The player, in group "Player".
    static void ShowPlayer(fw::EntityManager& entityManager, std::shared_ptr<PlayerData> data);
    /// The finish zone, in group "FinishZone".
    static void ShowFinishZone(fw::EntityManager& entityManager, std::shared_ptr<FinishZoneData> data);
    /// A weight, in its record's group "Weight_<name>", which is made on first use with its pool settings.
    static void ShowWeight(fw::EntityManager& entityManager, std::shared_ptr<WeightData> data);
    /// A weight spawner, in group "WeightSpawner".
    static void ShowWeightSpawner(fw::EntityManager& entityManager, std::shared_ptr<WeightSpawnerData> data);
    /// An entity that follows its owner, in the given group.
    static void ShowDefaultEntity(fw::EntityManager& entityManager, std::shared_ptr<DefaultEntityData> data,
                                  const std::string& entityGroup);

    /// The game logic of the shown entity with that id, or null when there is none (or its logic is not the
    /// game's).
    static Entity* GetGameEntity(const fw::EntityManager& entityManager, int entityId);
    static void HideEntity(fw::EntityManager& entityManager, const Entity& entity);
};

} // namespace hh::game
