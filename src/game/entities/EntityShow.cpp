/*
 * Turns an entity record into a show request by looking up its type's table row and building the
 * asset path from the row's asset name.
 */
#include "game/entities/EntityShow.h"

#include "framework/entity/EntityManager.h"
#include "game/common/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/data/DataRowLookup.h"

namespace hh::game::EntityShow {

void ShowEntity(fw::EntityManager& entityManager, const fw::EntityLogicType& logicType, const std::string& entityGroup,
                int priority, std::shared_ptr<EntityData> data) {
    if (!data)
        return;
    const DREntity* row = FindDataRow<DREntity>(data->TypeId());
    if (!row)
        return;
    // Read before the call, since data is moved in the same argument list and arguments have no
    // fixed left-to-right order.
    const int id = data->Id();
    entityManager.ShowEntity(id, logicType, AssetUtility::GetEntityAsset(row->AssetName()), entityGroup, priority,
                             std::move(data));
}

} // namespace hh::game::EntityShow
