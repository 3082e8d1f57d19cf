#pragma once
#include <nlohmann/json_fwd.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/ForceMode.h"

namespace hh {

/// Makes the collider on the same object a simulated body. Kinematic bodies follow their transform and push
/// dynamic ones; dynamic bodies write their motion back to the transform after each fixed step. An object holds
/// one collider when it has a rigid body.
class Rigidbody final : public Behaviour {
public:
    float Mass() const { return m_Mass; }
    /// Takes effect at once, also on a body in motion; a mass that is not above 0 moves as a very light body.
    void SetMass(float mass);
    /// Drag: speed decays as v' = -drag v, so a drag of 1 loses 63 % of the speed in a second; 0 loses none.
    float LinearDamping() const { return m_LinearDamping; }
    void SetLinearDamping(float drag);
    float AngularDamping() const { return m_AngularDamping; }
    void SetAngularDamping(float drag);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity);
    /// No turning from contacts: characters stay upright.
    bool FreezesRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    /// Ignored by kinematic bodies and by a body with no collider. Wakes a sleeping body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// A dynamic body that has rested for a while sleeps: it costs nothing until something pushes, moves or
    /// touches it, or what it rests on moves or goes.
    bool IsSleeping() const;
    void WakeUp();

    /// JSON: {"mass", "drag", "angularDrag", "isKinematic", "useGravity", "freezeRotation"}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

private:
    friend class PhysicsWorld;

    void SettingsChanged();
    void OnEnable() override;
    void OnDisable() override;

    float m_Mass = 1.0f;
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = 0.05f;
    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    bool m_FreezeRotation = false;
    // What the body moves at while it is not in a physics world; handed over when it enters one.
    glm::vec3 m_Velocity{0.0f};
    glm::vec3 m_AngularVelocity{0.0f};
};

} // namespace hh
