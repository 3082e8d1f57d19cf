/*
 * Keeps a collider's body in the physics world in step with its component: enabling attaches it,
 * disabling detaches it, and changed settings rebuild it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/JsonProperties.h"
#include "engine/physics/PhysicsWorld.h"

namespace hh {

void Collider::SetTrigger(bool trigger) {
    if (m_IsTrigger == trigger)
        return;
    m_IsTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCentre(const glm::vec3& centre) {
    m_Centre = centre;
    ShapeChanged();
}

// Does nothing without a physics world, and Rebuild skips a collider that is not attached; Attach
// later builds from the current fields.
void Collider::ShapeChanged() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->Rebuild(*this);
}

Status Collider::ReadCommonProperties(const nlohmann::json& properties, std::initializer_list<std::string_view> keys,
                                      const LoadContext& at) {
    // All three run before the loop sees a result, so a refused key does not stop the reads.
    for (Status s : {RejectUnknownKeys(properties, keys, at), ReadProperty(properties, "isTrigger", m_IsTrigger, at),
                     ReadProperty(properties, "center", m_Centre, at)})
        if (!s)
            return s;
    return {};
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->Attach(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->Detach(*this);
}

} // namespace hh
