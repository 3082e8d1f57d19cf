/*
 * Blends two poses joint by joint; t is used unclamped.
 */
#include "engine/anim/HumanoidPose.h"

namespace hh {

HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t) {
    HumanoidPose pose;
    // Normalising keeps the quaternions at unit length, since slerp mixes nearly equal rotations
    // linearly.
    for (size_t i = 0; i < kHumanoidJointCount; ++i)
        pose.rotations[i] = glm::normalize(glm::slerp(a.rotations[i], b.rotations[i], t));
    pose.lift = glm::mix(a.lift, b.lift, t);
    pose.breath = glm::mix(a.breath, b.breath, t);
    return pose;
}

} // namespace hh
