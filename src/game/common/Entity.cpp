/*
 * Places an entity from its record on show and drops its outside callbacks on hide.
 */
#include "game/common/Entity.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "framework/entity/FrameworkEntity.h"

namespace hh::game {

int Entity::Id() const { return fw::EntityLogic::Entity().Id(); }

void Entity::OnShow(const fw::UserData& userData) {
    fw::EntityLogic::OnShow(userData);
    // Null for empty user data or another type, so a record from an earlier show never lingers.
    m_EntityData = std::dynamic_pointer_cast<EntityData>(userData);
    if (!m_EntityData)
        return;
    SetName(fmt::format("[Entity {}]", Id()));
    Transform& transform = CachedTransform();
    transform.SetLocalPosition(m_EntityData->Position());
    transform.SetLocalRotation(m_EntityData->Rotation());
    transform.SetLocalScale(glm::vec3(1.0f));
}

void Entity::OnHide(bool isShutdown, const fw::UserData& userData) {
    // Goes first, so these callbacks are already disconnected while the base hook runs.
    m_ShowConnections.clear();
    fw::EntityLogic::OnHide(isShutdown, userData);
}

} // namespace hh::game
