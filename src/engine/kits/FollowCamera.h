#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"

namespace hh {

class Transform;

/// A camera rig that trails a follow target at an offset and turns toward a look-at target, each smoothed so that
/// the same game time gives the same placement at any frame rate. It moves its own transform in LateUpdate, after
/// the targets moved in Update; without a target it stays where it is.
class FollowCamera : public Behaviour {
public:
    /// Whether the offset is in world axes or turns with the follow target.
    enum class OffsetSpace { World, Target };

    /// What the renderer needs to project through this rig.
    struct LensSettings {
        float FieldOfView = 60.0f; ///< vertical, in degrees
        float NearClip = 0.3f;
        float FarClip = 1000.0f;
    };

    FollowCamera() = default;

    /// The transform to trail; null stops following. A destroyed target is dropped by itself.
    void SetFollow(Transform* target);
    /// The transform to face; null stops turning. A destroyed target is dropped by itself.
    void SetLookAt(Transform* target);
    Transform* Follow() const { return m_Targets->follow; }
    Transform* LookAt() const { return m_Targets->lookAt; }

    void SetOffset(const glm::vec3& offset) { m_Offset = offset; }
    const glm::vec3& Offset() const { return m_Offset; }
    void SetOffsetSpace(OffsetSpace space) { m_OffsetSpace = space; }
    OffsetSpace GetOffsetSpace() const { return m_OffsetSpace; }
    /// Time constant per world axis in seconds: the gap to the target shrinks by a factor e every `damping` seconds;
    /// 0 sticks to the target.
    void SetDamping(const glm::vec3& seconds);
    const glm::vec3& Damping() const { return m_Damping; }
    /// Time constant of the turn toward the look-at target, in seconds; 0 faces it at once.
    void SetRotationDamping(float seconds);
    float RotationDamping() const { return m_RotationDamping; }

    LensSettings& Lens() { return m_Lens; }
    const LensSettings& Lens() const { return m_Lens; }

    /// Where the rig heads: the follow target plus the offset, or its own position with no follow target.
    glm::vec3 DesiredPosition() const;
    /// Jumps to the desired position and faces the look-at target, skipping the damping (after a teleport).
    void SnapToTarget();

protected:
    void LateUpdate() override;

private:
    struct Targets {
        Transform* follow = nullptr;
        Transform* lookAt = nullptr;
    };

    /// The world tells the rig when a target's object goes; the listener outlives the rig, so it holds the
    /// targets weakly.
    void WatchForDestroyedTargets();
    /// The rotation facing the look-at target from the rig's position, or the current one if there is none.
    glm::quat DesiredRotation() const;

    std::shared_ptr<Targets> m_Targets = std::make_shared<Targets>();
    bool m_Watching = false;
    glm::vec3 m_Offset{0.0f, 14.0f, -11.0f};
    OffsetSpace m_OffsetSpace = OffsetSpace::World;
    glm::vec3 m_Damping{1.0f};
    float m_RotationDamping = 0.0f;
    LensSettings m_Lens;
};

} // namespace hh
