/*
 * Default behaviour of an entity's logic, expressed through the object that owns the component.
 * Showing and hiding come down to the availability flag plus SetVisible, which is the one place
 * that activates or deactivates the object. Attaching and detaching only change the transform's
 * parent, and detaching needs the entity record to find the group's holder.
 */
#include "framework/entity/EntityLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/entity/FrameworkEntity.h"
#include "framework/entity/EntityGroup.h"

namespace hh::fw {

FrameworkEntity& EntityLogic::Entity() const {
    HH_ASSERT(m_Entity != nullptr, "entity logic used before the entity manager showed it");
    return *m_Entity;
}

EntityHandle EntityLogic::ShownHandle() const { return m_Entity ? m_Entity->ShownHandle() : EntityHandle{}; }

void EntityLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warn("entity '{}' is not available; its visibility cannot change", Name());
        return;
    }
    if (m_Visible == visible)
        return;
    m_Visible = visible;
    Owner().SetActive(visible);
}

const std::string& EntityLogic::Name() const { return Owner().Name(); }

void EntityLogic::SetName(std::string name) { Owner().SetName(std::move(name)); }

void EntityLogic::OnShow(const UserData& /*userData*/) {
    // Must be set before SetVisible, which refuses to work while the entity is unavailable; OnHide
    // takes the same two steps in reverse for that reason.
    m_Available = true;
    SetVisible(true);
}

void EntityLogic::OnHide(bool /*isShutdown*/, const UserData& /*userData*/) {
    SetVisible(false);
    m_Available = false;
}

void EntityLogic::OnAttachTo(EntityLogic& /*parentEntity*/, Transform& parentTransform, const UserData& /*userData*/) {
    CachedTransform().SetParent(&parentTransform, true);
}

void EntityLogic::OnDetachFrom(EntityLogic& /*parentEntity*/, const UserData& /*userData*/) {
    CachedTransform().SetParent(&Entity().Group().Holder().GetTransform(), true);
}

} // namespace hh::fw
