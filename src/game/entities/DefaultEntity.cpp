/*
 * Ties a shown entity to its owner: each show casts the record anew, and a record that is no
 * DefaultEntityData leaves the entity unattached.
 */
#include "game/entities/DefaultEntity.h"

#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"

namespace hh::game {

void DefaultEntity::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_DefaultEntityData = std::dynamic_pointer_cast<game::DefaultEntityData>(userData);
    if (!m_DefaultEntityData)
        return;
    if (fw::EntityManager* entities = GameEntry::Entity())
        entities->AttachEntity(Id(), m_DefaultEntityData->OwnerId());
}

} // namespace hh::game
