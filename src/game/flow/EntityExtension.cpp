/*
 * Turns typed show requests into calls on the entity manager. The level, player, finish zone,
 * spawner and default entity go through the header's ShowEntity template, which makes an
 * EntityLogicType from the logic class and calls the plain ShowEntity here, and that hands over to
 * EntityShow. Weights take their own path through Weight::ShowWeight. The class holds no entities
 * itself: records are moved along, and a shown entity is found again by its id.
 */
#include "game/flow/EntityExtension.h"

#include "framework/entity/EntityManager.h"
#include "game/common/Constant.h"
#include "game/common/Entity.h"
#include "game/common/EntitySerialId.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/WeightData.h"
#include "game/data/WeightSpawnerData.h"
#include "game/entities/DefaultEntity.h"
#include "game/entities/EntityShow.h"
#include "game/entities/FinishZone.h"
#include "game/entities/Level.h"
#include "game/entities/Player.h"
#include "game/entities/Weight.h"
#include "game/entities/WeightSpawner.h"

namespace hh::game {

int32_t EntityExtension::GenerateSerialId() { return EntitySerialId::Next(); }

void EntityExtension::ShowEntity(fw::EntityManager& entityManager, const fw::EntityLogicType& logicType,
                                 const std::string& entityGroup, int priority, std::shared_ptr<EntityData> data) {
    EntityShow::ShowEntity(entityManager, logicType, entityGroup, priority, std::move(data));
}

void EntityExtension::ShowWeight(fw::EntityManager& entityManager, std::shared_ptr<WeightData> data) {
    Weight::ShowWeight(entityManager, std::move(data));
}

void EntityExtension::ShowLevel(fw::EntityManager& entityManager, std::shared_ptr<LevelData> data) {
    // The group name matches an entry of kEntityGroups in GameFrameworkSetup, as do those of the
    // player, finish zone and spawner below; renaming one side means renaming the other.
    ShowEntity<Level>(entityManager, "Level", Constant::AssetPriority::LevelAsset, std::move(data));
}

void EntityExtension::ShowPlayer(fw::EntityManager& entityManager, std::shared_ptr<PlayerData> data) {
    ShowEntity<Player>(entityManager, "Player", Constant::AssetPriority::MyPlayerAsset, std::move(data));
}

void EntityExtension::ShowFinishZone(fw::EntityManager& entityManager, std::shared_ptr<FinishZoneData> data) {
    ShowEntity<FinishZone>(entityManager, "FinishZone", Constant::AssetPriority::FinishZoneAsset, std::move(data));
}

void EntityExtension::ShowWeightSpawner(fw::EntityManager& entityManager, std::shared_ptr<WeightSpawnerData> data) {
    ShowEntity<WeightSpawner>(entityManager, "WeightSpawner", Constant::AssetPriority::NormalAsset, std::move(data));
}

void EntityExtension::ShowDefaultEntity(fw::EntityManager& entityManager, std::shared_ptr<DefaultEntityData> data,
                                        const std::string& entityGroup) {
    ShowEntity<DefaultEntity>(entityManager, entityGroup, Constant::AssetPriority::NormalAsset, std::move(data));
}

Entity* EntityExtension::GetGameEntity(const fw::EntityManager& entityManager, int entityId) {
    const fw::FrameworkEntity* entity = entityManager.GetEntity(entityId);
    // Casting the address rather than the reference makes a logic of another class come back as
    // null instead of throwing std::bad_cast.
    return entity ? dynamic_cast<Entity*>(&entity->Logic()) : nullptr;
}

void EntityExtension::HideEntity(fw::EntityManager& entityManager, const Entity& entity) {
    entityManager.HideEntity(entity.Id());
}

} // namespace hh::game
