/*
 * Holds a rigid body's settings and passes each change on to the physics world, which does the
 * simulating. Setters store into the members and then have the object's colliders rebuilt from
 * them through SettingsChanged, while velocities, forces and sleep go straight to PhysicsWorld
 * with this body as the key. PhysicsWorld::Of may give null, so each such call is guarded:
 * settings and set velocities stay in the members, and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/JsonProperties.h"
#include "engine/physics/PhysicsWorld.h"

namespace hh {

void Rigidbody::SetMass(float mass) {
    m_Mass = mass;
    SettingsChanged();
}

void Rigidbody::SetLinearDamping(float drag) {
    m_LinearDamping = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDamping(float drag) {
    m_AngularDamping = drag;
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // The early return spares the colliders a rebuild when nothing changes.
    if (m_IsKinematic == kinematic)
        return;
    m_IsKinematic = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_UseGravity = useGravity;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    m_FreezeRotation = freeze;
    SettingsChanged();
}

glm::vec3 Rigidbody::Velocity() const {
    const PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    // While a physics world exists its answer counts, as the simulation moves the body on without
    // these methods updating m_Velocity.
    return physics ? physics->Velocity(*this, false) : m_Velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    m_Velocity = velocity;
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->SetVelocity(*this, velocity, false);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    return physics ? physics->Velocity(*this, true) : m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    m_AngularVelocity = velocity;
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->SetVelocity(*this, velocity, true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->AddForce(*this, force, mode);
}

bool Rigidbody::IsSleeping() const {
    const PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    return physics && physics->Sleeping(*this);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->WakeUp(*this);
}

// Reads straight into the members and rebuilds once at the end, not once per property. An error
// returns before that rebuild, though some members may already hold new values.
Status Rigidbody::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties,
                                     {"mass", "drag", "angularDrag", "isKinematic", "useGravity", "freezeRotation"}, at);
        !s)
        return s;
    // Building the list runs all six reads before the first check, so the failure reported is the
    // first in this order.
    for (Status s : {ReadProperty(properties, "mass", m_Mass, at), ReadProperty(properties, "drag", m_LinearDamping, at),
                     ReadProperty(properties, "angularDrag", m_AngularDamping, at),
                     ReadProperty(properties, "isKinematic", m_IsKinematic, at),
                     ReadProperty(properties, "useGravity", m_UseGravity, at),
                     ReadProperty(properties, "freezeRotation", m_FreezeRotation, at)})
        if (!s)
            return s;
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected too.
    if (!(m_Mass > 0.0f))
        return at.Fail("mass", "must be above 0");
    if (!(m_LinearDamping >= 0.0f))
        return at.Fail("drag", "must not be negative");
    if (!(m_AngularDamping >= 0.0f))
        return at.Fail("angularDrag", "must not be negative");
    SettingsChanged();
    return {};
}

void Rigidbody::SettingsChanged() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->RebuildObject(Owner());
}

void Rigidbody::OnEnable() { SettingsChanged(); }

void Rigidbody::OnDisable() {
    // Names this body as the one leaving, which a plain SettingsChanged would not tell the
    // rebuild.
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->RebuildObject(Owner(), this);
}

} // namespace hh
