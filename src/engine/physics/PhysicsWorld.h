#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/PerWorld.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/ForceMode.h"

namespace hh {

class Collider;
class GameObject;
class Rigidbody;
class World;

/// Bullet behind a world's colliders and rigid bodies: one physics step per fixed step, transforms synced both ways,
/// trigger enter/exit delivered to the behaviours of both objects after the step, and a layer-pair collision switch.
/// Dynamic bodies at rest fall asleep and wake when pushed, moved, touched by a moving body or left without support.
class PhysicsWorld final : public WorldSystem, public PerWorld<PhysicsWorld> {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void SetGravity(const glm::vec3& gravity);
    /// Turns contacts and trigger events between two layers off (or back on); takes effect at the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    /// Enabled colliders (triggers too) whose shapes overlap the box, on layers in the mask, in the order they
    /// joined the world.
    std::vector<Collider*> OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      uint32_t layerMask = ~0u) const;

    /// Colliders in the simulation now.
    size_t ColliderCount() const;
    /// Pairs of colliders that may meet and whose bounds overlap, as of the last step: the work of the narrow phase.
    size_t PairCount() const;

    void FixedStep(float fixedDelta) override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    /// The collider's shape, trigger flag or rigid body changed.
    void Rebuild(Collider& collider);
    /// Every collider on this object, after its rigid body came, went or changed.
    void RebuildObject(GameObject& object, const Rigidbody* leaving = nullptr);

    glm::vec3 Velocity(const Rigidbody& body, bool angular) const;
    void SetVelocity(const Rigidbody& body, const glm::vec3& velocity, bool angular);
    void AddForce(const Rigidbody& body, const glm::vec3& force, ForceMode mode);
    bool Sleeping(const Rigidbody& body) const;
    void WakeUp(const Rigidbody& body);

    World& m_World;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace hh
