#pragma once
#include <array>
#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hh {

/// The humanoid's joints. Left is the character's own left (+x when it faces +z).
enum class HumanoidJoint {
    Hips,
    Spine, ///< Pivot at the waist; leaning the torso forward leaves the legs alone.
    Head,
    LeftShoulder,
    LeftElbow,
    LeftWrist,
    RightShoulder,
    RightElbow,
    RightWrist,
    LeftHip,
    LeftKnee,
    LeftAnkle,
    RightHip,
    RightKnee,
    RightAnkle,
};
constexpr size_t kHumanoidJointCount = 15;

/// Joint rotations relative to the rest pose (standing straight, arms hanging), plus whole-body terms.
///
/// In the rest pose every limb hangs along -y from its joint and the spine points along +y, so a
/// positive rotation about x swings a hanging limb backward and tilts the spine forward.
struct HumanoidPose {
    std::array<glm::quat, kHumanoidJointCount> rotations;
    float lift = 0.0f;   ///< Height of the lowest foot above the ground (hops, the flight of a run).
    float breath = 0.0f; ///< 0..1 chest expansion.

    HumanoidPose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    glm::quat& operator[](HumanoidJoint joint) { return rotations[size_t(joint)]; }
    const glm::quat& operator[](HumanoidJoint joint) const { return rotations[size_t(joint)]; }
};

/// `a` at t = 0 to `b` at t = 1: joints along the shortest arc, scalars linearly.
HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t);

} // namespace hh
