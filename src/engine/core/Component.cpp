/*
 * Reaches the transform and world through m_Owner, which must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace hh {

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }

World& Component::GetWorld() const { return m_Owner->GetWorld(); }

} // namespace hh
