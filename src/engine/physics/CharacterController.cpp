/*
 * Gathers the motion asked for during a frame and turns it into a velocity for the physics steps.
 * Move adds up, LateUpdate converts and clears, so calls made after LateUpdate count for the next
 * frame. Size changes are announced through ShapeChanged.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/physics/Colliders.h"

namespace hh {

void CharacterController::SetRadius(float radius) {
    HH_ASSERT(radius >= 0.0f, "a character controller's radius cannot be negative");
    m_Radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    HH_ASSERT(height >= 0.0f, "a character controller's height cannot be negative");
    m_Height = height;
    ShapeChanged();
}

void CharacterController::Move(const glm::vec3& motion) {
    m_FrameMotion += motion;
    m_MovedThisFrame = true;
}

void CharacterController::LateUpdate() {
    // The fixed steps of the next frame carry out this frame's motion at the speed it implies.
    const float dt = Time().DeltaTime();
    // Two moves of 0.05 m in a 0.02 s frame give 0.1 / 0.02 = 5 m/s. Without a Move the velocity
    // returns to zero, so the last one does not carry on; a zero dt also gives zero instead of a
    // division by it.
    m_Velocity = m_MovedThisFrame && dt > 0.0f ? m_FrameMotion / dt : glm::vec3(0.0f);
    m_FrameMotion = glm::vec3(0.0f);
    m_MovedThisFrame = false;
}

btCollisionShape* CharacterController::MakeShape(const glm::vec3& worldScale) const {
    return MakeCapsuleShape(m_Radius, m_Height, worldScale);
}

Status CharacterController::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = ReadCommonProperties(properties, {"radius", "height", "center"}, at); !s)
        return s;
    if (Status s = ReadCapsuleProperties(properties, m_Radius, m_Height, at); !s)
        return s;
    ShapeChanged();
    return {};
}

} // namespace hh
