#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/physics/Collider.h"

namespace hh {

/// A character's upright capsule that game code walks with Move, once a frame. The frame's displacement becomes the
/// capsule's velocity over the coming fixed steps, so walls stop or slide it, dynamic bodies are pushed and the ground
/// holds it; a frame without Move stands still. There is no gravity but what the caller adds to its motion.
class CharacterController final : public Collider {
public:
    float Radius() const { return m_Radius; }
    float Height() const { return m_Height; }
    void SetRadius(float radius);
    void SetHeight(float height);

    /// Moves by `motion` (world units) over this frame; several calls in one frame add up.
    void Move(const glm::vec3& motion);
    /// Whether the capsule stood on something after the last fixed step.
    bool IsGrounded() const { return m_Grounded; }
    /// What the capsule moves at over the coming fixed steps.
    const glm::vec3& Velocity() const { return m_Velocity; }

    btCollisionShape* MakeShape(const glm::vec3& worldScale) const override;
    /// JSON: {"radius": r, "height": h, "center": [x, y, z]}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

protected:
    void LateUpdate() override;

private:
    friend class PhysicsWorld;

    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    glm::vec3 m_FrameMotion{0.0f}; ///< what this frame's Moves asked for
    bool m_MovedThisFrame = false;
    glm::vec3 m_Velocity{0.0f};
    bool m_Grounded = false;
};

} // namespace hh
