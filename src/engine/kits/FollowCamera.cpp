#include "engine/kits/FollowCamera.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hh {
namespace {

/// The share of the remaining gap closed in `dt` seconds: exact for any split of the time into frames.
float SmoothingFactor(float dt, float timeConstant) {
    return timeConstant > 0.0f ? 1.0f - std::exp(-dt / timeConstant) : 1.0f;
}

} // namespace

void FollowCamera::SetFollow(Transform* target) {
    m_Targets->follow = target;
    if (target)
        WatchForDestroyedTargets();
}

void FollowCamera::SetLookAt(Transform* target) {
    m_Targets->lookAt = target;
    if (target)
        WatchForDestroyedTargets();
}

void FollowCamera::SetDamping(const glm::vec3& seconds) {
    HH_ASSERT(seconds.x >= 0.0f && seconds.y >= 0.0f && seconds.z >= 0.0f, "damping cannot be negative");
    m_Damping = seconds;
}

void FollowCamera::SetRotationDamping(float seconds) {
    HH_ASSERT(seconds >= 0.0f, "damping cannot be negative");
    m_RotationDamping = seconds;
}

glm::vec3 FollowCamera::DesiredPosition() const {
    const Transform* follow = m_Targets->follow;
    if (!follow)
        return GetTransform().Position();
    const glm::vec3 offset = m_OffsetSpace == OffsetSpace::Target ? follow->Rotation() * m_Offset : m_Offset;
    return follow->Position() + offset;
}

glm::quat FollowCamera::DesiredRotation() const {
    const Transform& rig = GetTransform();
    const Transform* lookAt = m_Targets->lookAt;
    if (!lookAt)
        return rig.Rotation();
    const glm::vec3 direction = lookAt->Position() - rig.Position();
    const float length = glm::length(direction);
    if (length < 1e-6f)
        return rig.Rotation();
    const glm::vec3 forward = direction / length;
    // Straight above or below the target the world up says nothing about roll; fall back to the rig's own up, or
    // its forward when it still faces along the vertical (one of the two is always across it).
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(forward, up)) > 0.9999f)
        up = std::abs(glm::dot(forward, rig.Up())) > 0.9999f ? rig.Forward() : rig.Up();
    return glm::quatLookAtLH(forward, up); // +z is forward here
}

void FollowCamera::SnapToTarget() {
    Transform& rig = GetTransform();
    rig.SetPosition(DesiredPosition());
    rig.SetRotation(DesiredRotation());
}

void FollowCamera::LateUpdate() {
    const float dt = Time().DeltaTime();
    Transform& rig = GetTransform();
    if (m_Targets->follow) {
        const glm::vec3 desired = DesiredPosition();
        glm::vec3 position = rig.Position();
        for (int axis = 0; axis < 3; ++axis)
            position[axis] += (desired[axis] - position[axis]) * SmoothingFactor(dt, m_Damping[axis]);
        rig.SetPosition(position);
    }
    if (m_Targets->lookAt)
        rig.SetRotation(glm::slerp(rig.Rotation(), DesiredRotation(), SmoothingFactor(dt, m_RotationDamping)));
}

void FollowCamera::WatchForDestroyedTargets() {
    if (m_Watching)
        return;
    m_Watching = true;
    GetWorld().AddDestroyListener([weak = std::weak_ptr<Targets>(m_Targets)](GameObject& object) {
        const std::shared_ptr<Targets> targets = weak.lock();
        if (!targets)
            return;
        if (targets->follow && &targets->follow->Owner() == &object)
            targets->follow = nullptr;
        if (targets->lookAt && &targets->lookAt->Owner() == &object)
            targets->lookAt = nullptr;
    });
}

} // namespace hh
