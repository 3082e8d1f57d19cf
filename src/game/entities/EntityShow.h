#pragma once
#include <memory>
#include <string>

#include "framework/entity/EntityLogicType.h"
#include "game/common/EntityData.h"

namespace hh::fw {
class EntityManager;
}

namespace hh::game::EntityShow {

/// Shows the entity of the record's type (a row of the entity table) with that logic, in that group, from the row's
/// object template. A null record or a type id without a row shows nothing and raises no event.
void ShowEntity(fw::EntityManager& entityManager, const fw::EntityLogicType& logicType, const std::string& entityGroup,
                int priority, std::shared_ptr<EntityData> data);

template <class TLogic>
void ShowEntity(fw::EntityManager& entityManager, const std::string& entityGroup, int priority,
                std::shared_ptr<EntityData> data) {
    ShowEntity(entityManager, fw::EntityLogicType::Of<TLogic>(), entityGroup, priority, std::move(data));
}

} // namespace hh::game::EntityShow
