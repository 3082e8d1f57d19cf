#include "engine/physics/Collider.h"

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

void Collider::ShapeChanged() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->Rebuild(*this);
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
