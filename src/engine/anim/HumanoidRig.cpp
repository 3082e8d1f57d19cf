/*
 * Turns a pose into coloured primitives standing on the ground. Pose chains the joint rotations
 * into one frame per joint, and Build hangs a sized shape on each frame. The root matrix, worked
 * out from the lower sole, the pose's lift and the growth, is applied last, so everything before
 * it is in unscaled figure space. Muscle, growth, palette and barbell visibility are settings that
 * take effect at the next Build, which leaves the rig unchanged.
 */
#include "engine/anim/HumanoidRig.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/HumanoidProportions.h"
#include "engine/core/Assert.h"

namespace hh {
namespace {

namespace P = HumanoidProportions;
using J = HumanoidJoint;
using Part = HumanoidPartId;

constexpr float kBarLength = 1.5f;
constexpr float kBarThickness = 0.05f;
constexpr float kPlateDiameter = 0.42f;
constexpr float kPlateThickness = 0.1f;
constexpr float kPlateOffset = 0.62f; ///< From the bar's centre.
constexpr float kHandDrop = 0.07f;    ///< Hand centre below the wrist pivot.

glm::mat4 Move(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }
glm::mat4 Size(float x, float y, float z) { return glm::scale(glm::mat4(1.0f), glm::vec3(x, y, z)); }
glm::mat4 Size(float all) { return Size(all, all, all); }

/// The rigid frame of every joint, with the figure's root at the origin.
struct Skeleton {
    std::array<glm::mat4, kHumanoidJointCount> frames;

    glm::mat4& operator[](J joint) { return frames[size_t(joint)]; }
    const glm::mat4& operator[](J joint) const { return frames[size_t(joint)]; }
};

// Each frame is parent * offset * own rotation: the offset turns with the parent, while the
// joint's rotation moves only what hangs below it. Parents must therefore be filled in before
// their children.
Skeleton Pose(const HumanoidPose& pose) {
    const auto rotation = [&](J joint) { return glm::mat4_cast(pose[joint]); };
    Skeleton s;
    s[J::Hips] = Move(0.0f, P::kHipsHeight, 0.0f) * rotation(J::Hips);
    s[J::Spine] = s[J::Hips] * Move(0.0f, P::kSpineRise, 0.0f) * rotation(J::Spine);
    s[J::Head] = s[J::Spine] * Move(0.0f, P::kNeckY, 0.0f) * rotation(J::Head);
    for (float side : {1.0f, -1.0f}) {
        const bool left = side > 0.0f;
        const J shoulder = left ? J::LeftShoulder : J::RightShoulder;
        const J elbow = left ? J::LeftElbow : J::RightElbow;
        const J wrist = left ? J::LeftWrist : J::RightWrist;
        const J hip = left ? J::LeftHip : J::RightHip;
        const J knee = left ? J::LeftKnee : J::RightKnee;
        const J ankle = left ? J::LeftAnkle : J::RightAnkle;
        s[shoulder] = s[J::Spine] * Move(side * P::kShoulderX, P::kShoulderY, 0.0f) * rotation(shoulder);
        s[elbow] = s[shoulder] * Move(0.0f, -P::kUpperArm, 0.0f) * rotation(elbow);
        s[wrist] = s[elbow] * Move(0.0f, -P::kForearm, 0.0f) * rotation(wrist);
        s[hip] = s[J::Hips] * Move(side * P::kHipJointX, -P::kHipJointDrop, 0.0f) * rotation(hip);
        s[knee] = s[hip] * Move(0.0f, -P::kThigh, 0.0f) * rotation(knee);
        s[ankle] = s[knee] * Move(0.0f, -P::kShin, 0.0f) * rotation(ankle);
    }
    return s;
}

/// A capsule hanging from a joint along -y over `length`, rounding over both joints.
glm::mat4 Limb(const glm::mat4& joint, float length, float thickness) {
    // The unit capsule is 2 tall, hence the half in the y scale. An upper arm of length 0.32 and
    // thickness 0.19 gets 0.5 * (0.32 + 0.095) = 0.2075, so it is 0.415 long and passes each joint
    // by 0.0475.
    return joint * Move(0.0f, -0.5f * length, 0.0f) * Size(thickness, 0.5f * (length + 0.5f * thickness), thickness);
}

glm::mat4 Foot(const glm::mat4& ankle) {
    // Centred half the ankle height down, the box reaches from the ankle to the sole; along z it
    // runs from -0.085 at the heel to 0.225 at the toes.
    return ankle * Move(0.0f, -0.5f * P::kAnkleHeight, P::kFootForward) *
           Size(P::kFootWidth, P::kAnkleHeight, P::kFootLength);
}

/// Lowest point of a foot's sole.
float SoleHeight(const glm::mat4& foot) {
    // The sole is flat, so its lowest point is at one of its four corners, whichever way the foot
    // is tilted.
    float lowest = INFINITY;
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            lowest = std::min(lowest, (foot * glm::vec4(x, -0.5f, z, 1.0f)).y);
    return lowest;
}

/// Turns +y onto `axis`.
glm::mat4 AlongAxis(glm::vec3 axis) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float cosine = glm::dot(up, axis);
    // For an axis pointing straight down, the formula below would normalise a quaternion of almost
    // zero length, so a half turn about x is used instead.
    if (cosine < -0.9999f)
        return glm::mat4_cast(glm::angleAxis(3.14159265f, glm::vec3(1.0f, 0.0f, 0.0f)));
    // Normalising (1 + cosine, cross) gives the shortest rotation between two unit vectors, so
    // `axis` must have length 1. For +x it is (1, 0, 0, -1) before normalising, a quarter turn
    // about -z.
    return glm::mat4_cast(glm::normalize(glm::quat(1.0f + cosine, glm::cross(up, axis))));
}

} // namespace

void HumanoidRig::SetMuscle(float weight) { m_Muscle = std::clamp(weight, 0.0f, kMaxMuscle); }

void HumanoidRig::SetGrowth(float scale) {
    // NaN fails the comparison and infinity fails isfinite, so both stop here as well as zero and
    // negative scales.
    HH_ASSERT(scale > 0.0f && std::isfinite(scale), "humanoid growth must be a finite scale above 0");
    m_Growth = scale;
}

HumanoidBody HumanoidRig::Build(const HumanoidPose& pose) const {
    HumanoidBody body;
    Build(pose, body);
    return body;
}

void HumanoidRig::Build(const HumanoidPose& pose, HumanoidBody& body) const {
    const Skeleton s = Pose(pose);
    const glm::mat4 leftFoot = Foot(s[J::LeftAnkle]);
    const glm::mat4 rightFoot = Foot(s[J::RightAnkle]);
    // Stand the lowest sole on the ground, then add the hop.
    const float ground = std::min(SoleHeight(leftFoot), SoleHeight(rightFoot));
    // The shift happens before the scaling, so the soles stay at y = 0 for any growth and hops
    // grow too: a lift of 0.1 at growth 2 raises the feet by 0.2.
    const glm::mat4 root = Size(m_Growth) * Move(0.0f, pose.lift - ground, 0.0f);

    // 1 at normal weight and 1.2 at the maximum. The arm factor thus runs from 0.7 at weight 0
    // through 1.0 to 1.06; the legs do not depend on it.
    const float muscle = m_Muscle / kNormalMuscle;
    const float arm = 0.7f + 0.3f * muscle;
    const float shoulder = 0.75f + 0.25f * muscle;
    const float chestWidth = (0.86f + 0.14f * muscle) * (1.0f + 0.03f * pose.breath);
    const float chestDepth = (0.9f + 0.1f * muscle) * (1.0f + 0.06f * pose.breath);
    const HumanoidPalette& c = m_Palette;
    const float head = P::kHeadRadius;

    std::vector<HumanoidPart>& parts = body.parts;
    // Clearing keeps the vector's capacity, so a body that is passed in again needs no new
    // allocation. Parts are added in the order of HumanoidPartId.
    parts.clear();
    const auto add = [&](Part id, PrimitiveKind kind, const glm::mat4& local, glm::vec3 colour) {
        parts.push_back({id, kind, root * local, colour});
    };

    add(Part::Pelvis, PrimitiveKind::RoundedBox, s[J::Hips] * Size(0.44f, 0.24f, 0.29f), c.shorts);
    // The torso spans 0.03 below to 0.43 above the waist, so it overlaps the pelvis and covers the
    // neck pivot at 0.38.
    add(Part::Torso, PrimitiveKind::RoundedBox,
        s[J::Spine] * Move(0.0f, 0.2f, 0.0f) * Size(0.56f * chestWidth, 0.46f, 0.32f * chestDepth), c.shirt);
    add(Part::Head, PrimitiveKind::Sphere, s[J::Head] * Move(0.0f, head, 0.0f) * Size(2.0f * head), c.skin);
    add(Part::Hair, PrimitiveKind::Sphere,
        s[J::Head] * Move(0.0f, head + 0.1f, -0.03f) * Size(0.53f, 0.34f, 0.53f), c.hair);
    add(Part::LeftEye, PrimitiveKind::Sphere,
        s[J::Head] * Move(0.085f, head + 0.02f, 0.225f) * Size(0.075f, 0.09f, 0.05f), c.eyes);
    add(Part::RightEye, PrimitiveKind::Sphere,
        s[J::Head] * Move(-0.085f, head + 0.02f, 0.225f) * Size(0.075f, 0.09f, 0.05f), c.eyes);

    // These frames hold no shape size, so they can serve both the hand spheres and the barbell,
    // and become the palm frames once root is applied.
    const glm::mat4 leftHand = s[J::LeftWrist] * Move(0.0f, -kHandDrop, 0.0f);
    const glm::mat4 rightHand = s[J::RightWrist] * Move(0.0f, -kHandDrop, 0.0f);
    const float upperArm = 0.19f * arm;
    const float forearm = 0.17f * arm;
    add(Part::LeftShoulder, PrimitiveKind::Sphere, s[J::LeftShoulder] * Size(0.24f * shoulder), c.shirt);
    add(Part::RightShoulder, PrimitiveKind::Sphere, s[J::RightShoulder] * Size(0.24f * shoulder), c.shirt);
    add(Part::LeftUpperArm, PrimitiveKind::Capsule, Limb(s[J::LeftShoulder], P::kUpperArm, upperArm), c.skin);
    add(Part::RightUpperArm, PrimitiveKind::Capsule, Limb(s[J::RightShoulder], P::kUpperArm, upperArm), c.skin);
    add(Part::LeftLowerArm, PrimitiveKind::Capsule, Limb(s[J::LeftElbow], P::kForearm, forearm), c.skin);
    add(Part::RightLowerArm, PrimitiveKind::Capsule, Limb(s[J::RightElbow], P::kForearm, forearm), c.skin);
    add(Part::LeftHand, PrimitiveKind::Sphere, leftHand * Size(2.0f * P::kHandRadius), c.skin);
    add(Part::RightHand, PrimitiveKind::Sphere, rightHand * Size(2.0f * P::kHandRadius), c.skin);

    add(Part::LeftUpperLeg, PrimitiveKind::Capsule, Limb(s[J::LeftHip], P::kThigh, 0.23f), c.shorts);
    add(Part::RightUpperLeg, PrimitiveKind::Capsule, Limb(s[J::RightHip], P::kThigh, 0.23f), c.shorts);
    add(Part::LeftLowerLeg, PrimitiveKind::Capsule, Limb(s[J::LeftKnee], P::kShin, 0.18f), c.skin);
    add(Part::RightLowerLeg, PrimitiveKind::Capsule, Limb(s[J::RightKnee], P::kShin, 0.18f), c.skin);
    add(Part::LeftFoot, PrimitiveKind::RoundedBox, leftFoot, c.shoes);
    add(Part::RightFoot, PrimitiveKind::RoundedBox, rightFoot, c.shoes);

    // Root includes the growth, so an object placed with these matrices is scaled along with the
    // figure.
    body.leftHand = root * leftHand;
    body.rightHand = root * rightHand;
    const glm::vec3 left(body.leftHand[3]);
    const glm::vec3 right(body.rightHand[3]);
    body.ropeAnchor = 0.5f * (left + right);
    body.headTop = glm::vec3(root * s[J::Head] * glm::vec4(0.0f, 2.0f * head, 0.0f, 1.0f));

    if (!m_Equipment)
        return;
    // The bar runs through both palms; it is drawn in character space so it scales with the figure.
    const glm::vec3 centre = 0.5f * (glm::vec3(leftHand[3]) + glm::vec3(rightHand[3]));
    // Taken from the hand frames without root, because `add` applies root; using body.leftHand
    // here would apply it twice.
    const glm::vec3 across = glm::vec3(leftHand[3]) - glm::vec3(rightHand[3]);
    // Hands at the same spot give no direction to normalise, so the bar then lies along x.
    const glm::vec3 axis = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::mat4 bar = glm::translate(glm::mat4(1.0f), centre) * AlongAxis(axis);
    add(Part::BarbellBar, PrimitiveKind::Cylinder, bar * Size(kBarThickness, 0.5f * kBarLength, kBarThickness), c.bar);
    // The axis runs from the right hand to the left, so +y in the bar's frame is the left side.
    add(Part::BarbellLeftPlate, PrimitiveKind::Cylinder,
        bar * Move(0.0f, kPlateOffset, 0.0f) * Size(kPlateDiameter, 0.5f * kPlateThickness, kPlateDiameter), c.plates);
    add(Part::BarbellRightPlate, PrimitiveKind::Cylinder,
        bar * Move(0.0f, -kPlateOffset, 0.0f) * Size(kPlateDiameter, 0.5f * kPlateThickness, kPlateDiameter),
        c.plates);
}

} // namespace hh
