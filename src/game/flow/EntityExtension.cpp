#include "game/flow/EntityExtension.h"

#include "framework/entity/EntityManager.h"
#include "game/data/DREntity.h"
#include "game/data/DataRowLookup.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/flow/DefaultEntity.h"
#include "game/common/Entity.h"

namespace hh::game {

int32_t EntityExtension::s_SerialId = 0;

void EntityExtension::ShowEntity(fw::EntityManager& entityManager, const fw::EntityLogicType& logicType,
                                 const std::string& entityGroup, int priority, std::shared_ptr<EntityData> data) {
    if (!data)
        return;
    const DREntity* row = FindDataRow<DREntity>(data->TypeId());
    if (!row)
        return;
    const int id = data->Id();
    entityManager.ShowEntity(id, logicType, AssetUtility::GetEntityAsset(row->AssetName()), entityGroup, priority,
                             std::move(data));
}

void EntityExtension::ShowDefaultEntity(fw::EntityManager& entityManager, std::shared_ptr<DefaultEntityData> data,
                                        const std::string& entityGroup) {
    ShowEntity<DefaultEntity>(entityManager, entityGroup, Constant::AssetPriority::NormalAsset, std::move(data));
}

Entity* EntityExtension::GetGameEntity(const fw::EntityManager& entityManager, int entityId) {
    const fw::FrameworkEntity* entity = entityManager.GetEntity(entityId);
    return entity ? dynamic_cast<Entity*>(&entity->Logic()) : nullptr;
}

void EntityExtension::HideEntity(fw::EntityManager& entityManager, const Entity& entity) {
    entityManager.HideEntity(entity.Id());
}

} // namespace hh::game
