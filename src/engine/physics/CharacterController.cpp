#include "engine/physics/CharacterController.h"

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonProperties.h"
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
    for (Status s : {ReadProperty(properties, "radius", m_Radius, at), ReadProperty(properties, "height", m_Height, at)})
        if (!s)
            return s;
    if (!(m_Radius >= 0.0f))
        return at.Fail("radius", "cannot be negative");
    if (!(m_Height >= 0.0f))
        return at.Fail("height", "cannot be negative");
    ShapeChanged();
    return {};
}

} // namespace hh
