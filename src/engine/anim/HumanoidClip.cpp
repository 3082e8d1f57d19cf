#include "engine/anim/HumanoidClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/HumanoidProportions.h"
#include "engine/core/Assert.h"

namespace hh {
namespace {

namespace P = HumanoidProportions;
using J = HumanoidJoint;

constexpr float kTau = 6.28318530718f;
constexpr float kLeft = 1.0f;
constexpr float kRight = -1.0f;

glm::quat Pitch(float angle) { return glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f)); }
glm::quat Yaw(float angle) { return glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)); }
glm::quat Roll(float angle) { return glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)); }

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

J Joint(float side, J left, J right) { return side > 0.0f ? left : right; }

/// A hanging arm swung back by `swing` (forward when negative), spread out by `spread`, elbow bent forward.
void SwingArm(HumanoidPose& pose, float side, float swing, float spread, float elbow) {
    pose[Joint(side, J::LeftShoulder, J::RightShoulder)] = Roll(side * spread) * Pitch(swing);
    pose[Joint(side, J::LeftElbow, J::RightElbow)] = Pitch(-elbow);
}

/// Two-bone reach: puts the wrist at `wrist` (waist space, given for the left arm and mirrored for
/// the right), the elbow bending toward `pole`.
///
/// The shoulder's frame is built from the plane of the arm rather than the shortest arc from the
/// rest pose: with the arm near vertical the shortest arc spins about the arm as it moves, which
/// shows as a whirl when two poses blend.
void ReachArm(HumanoidPose& pose, float side, glm::vec3 wrist, glm::vec3 pole) {
    const glm::vec3 mirror(side, 1.0f, 1.0f);
    const glm::vec3 shoulder(side * P::kShoulderX, P::kShoulderY, 0.0f);
    glm::vec3 reach = wrist * mirror - shoulder;
    const float longest = (P::kUpperArm + P::kForearm) * 0.999f;
    float distance = glm::length(reach);
    if (distance > longest) {
        reach *= longest / distance;
        distance = longest;
    }
    const glm::vec3 along = reach / distance;
    glm::vec3 bend = pole * mirror;
    bend = glm::normalize(bend - along * glm::dot(bend, along));
    const float a = (P::kUpperArm * P::kUpperArm - P::kForearm * P::kForearm + distance * distance) / (2.0f * distance);
    const float h = std::sqrt(std::max(P::kUpperArm * P::kUpperArm - a * a, 0.0f));
    const glm::vec3 elbow = along * a + bend * h;

    // In the rest frame the upper arm runs along -y and the forearm folds toward +z.
    const glm::vec3 upper = glm::normalize(elbow);
    const glm::vec3 fore = glm::normalize(reach - elbow);
    glm::vec3 fold = fore - upper * glm::dot(fore, upper);
    fold = glm::length(fold) > 1e-4f ? glm::normalize(fold) : -bend;
    const glm::vec3 y = -upper;
    const glm::vec3 x = glm::cross(y, fold);
    pose[Joint(side, J::LeftShoulder, J::RightShoulder)] = glm::normalize(glm::quat_cast(glm::mat3(x, y, fold)));
    pose[Joint(side, J::LeftElbow, J::RightElbow)] = Pitch(-std::acos(std::clamp(glm::dot(upper, fore), -1.0f, 1.0f)));
}

/// A leg swung forward by `swing`, knee bent back by `knee`, spread out by `spread`; `flat` (0..1)
/// turns the foot back toward level.
void SetLeg(HumanoidPose& pose, float side, float swing, float knee, float spread, float flat = 1.0f) {
    pose[Joint(side, J::LeftHip, J::RightHip)] = Roll(side * spread) * Pitch(-swing);
    pose[Joint(side, J::LeftKnee, J::RightKnee)] = Pitch(knee);
    pose[Joint(side, J::LeftAnkle, J::RightAnkle)] = Pitch((swing - knee) * flat);
}

/// Hips turn with the forward leg, shoulders against them, the head keeps looking ahead.
void Twist(HumanoidPose& pose, float hips, float lean, float headPitch) {
    pose[J::Hips] = Yaw(-hips);
    pose[J::Spine] = Pitch(lean) * Yaw(2.0f * hips);
    pose[J::Head] = Pitch(headPitch - lean) * Yaw(-hips);
}

HumanoidPose Idle(float t) {
    const float wave = std::sin(kTau * t);
    HumanoidPose pose;
    pose.breath = 0.5f - 0.5f * std::cos(kTau * t);
    pose[J::Spine] = Pitch(0.02f * wave);
    pose[J::Head] = Yaw(0.12f * std::sin(kTau * t + 1.0f)) * Pitch(-0.03f * wave);
    for (float side : {kLeft, kRight}) {
        SwingArm(pose, side, 0.03f * wave * side, 0.2f + 0.03f * pose.breath, 0.2f);
        SetLeg(pose, side, 0.0f, 0.04f, 0.04f);
    }
    return pose;
}

/// Shared by walk, run and drag: the left leg leads while sin(phase) > 0 and swings through while
/// cos(phase) > 0, which is when its knee folds.
struct Gait {
    float stride;     ///< Peak leg swing either way.
    float stanceKnee; ///< Knee bend of the supporting leg.
    float swingKnee;  ///< Extra knee fold while the leg passes under the body.
};

void Legs(HumanoidPose& pose, float phase, const Gait& gait) {
    for (float side : {kLeft, kRight}) {
        const float legPhase = side > 0.0f ? phase : phase + kTau * 0.5f;
        const float swing = gait.stride * std::sin(legPhase);
        const float fold = std::pow(std::max(0.0f, std::cos(legPhase)), 1.5f);
        SetLeg(pose, side, swing, gait.stanceKnee + gait.swingKnee * fold, 0.03f, 0.8f);
    }
}

HumanoidPose Walk(float t) {
    const float phase = kTau * t;
    const float s = std::sin(phase);
    HumanoidPose pose;
    Legs(pose, phase, {0.45f, 0.08f, 0.8f});
    Twist(pose, 0.08f * s, 0.05f, 0.0f);
    SwingArm(pose, kLeft, 0.4f * s, 0.18f, 0.3f + 0.2f * std::max(0.0f, -s));
    SwingArm(pose, kRight, -0.4f * s, 0.18f, 0.3f + 0.2f * std::max(0.0f, s));
    pose.breath = 0.5f;
    return pose;
}

HumanoidPose Run(float t) {
    const float phase = kTau * t;
    const float s = std::sin(phase);
    HumanoidPose pose;
    Legs(pose, phase, {0.75f, 0.3f, 1.3f});
    Twist(pose, 0.12f * s, 0.22f, 0.08f);
    SwingArm(pose, kLeft, 0.85f * s, 0.2f, 1.45f);
    SwingArm(pose, kRight, -0.85f * s, 0.2f, 1.45f);
    pose.lift = 0.07f * std::max(0.0f, -std::cos(2.0f * phase));
    pose.breath = 0.8f;
    return pose;
}

HumanoidPose Drag(float t) {
    const float phase = kTau * t;
    const float s = std::sin(phase);
    const float tug = std::sin(2.0f * phase); // one heave per step
    HumanoidPose pose;
    Legs(pose, phase, {0.35f, 0.35f, 0.55f});
    Twist(pose, 0.05f * s, 0.5f + 0.04f * tug, 0.1f);
    for (float side : {kLeft, kRight})
        SwingArm(pose, side, 0.55f + 0.06f * tug, -0.16f, 0.1f); // both arms back, hands together
    pose.breath = 0.8f;
    return pose;
}

HumanoidPose Lift(float t) {
    // 0..0.1 knee dip and drive, 0.08..0.4 press up, hold overhead, 0.55..0.88 lower, then rest.
    const float dip = t < 0.1f ? std::sin(3.14159265f * t / 0.1f) : 0.0f;
    const float up = Smooth(0.08f, 0.4f, t) * (1.0f - Smooth(0.55f, 0.88f, t));

    // Wrist path in waist space, bowed forward so the bar clears the face.
    const glm::vec3 rack(0.27f, 0.28f, 0.30f);
    const glm::vec3 clear(0.28f, 0.62f, 0.46f);
    const glm::vec3 top(0.32f, 0.92f, 0.08f);
    const glm::vec3 wrist = (1.0f - up) * (1.0f - up) * rack + 2.0f * up * (1.0f - up) * clear + up * up * top;

    HumanoidPose pose;
    pose[J::Spine] = Pitch(-0.06f * up);
    pose[J::Head] = Pitch(-0.1f * up + 0.06f * dip);
    for (float side : {kLeft, kRight}) {
        ReachArm(pose, side, wrist, glm::vec3(1.0f, -0.6f, -0.2f));
        SetLeg(pose, side, 0.3f * dip, 0.6f * dip, 0.07f);
    }
    pose.breath = up;
    return pose;
}

HumanoidPose Cheer(float t) {
    const float phase = kTau * t;
    const float air = std::max(0.0f, std::sin(phase));
    const float crouch = std::max(0.0f, -std::sin(phase));
    HumanoidPose pose;
    pose[J::Head] = Pitch(-0.15f);
    for (float side : {kLeft, kRight}) {
        const float pump = 0.05f * std::sin(2.0f * phase + side);
        ReachArm(pose, side, glm::vec3(0.42f, 0.88f + pump, 0.1f), glm::vec3(1.0f, 0.0f, -0.3f));
        SetLeg(pose, side, 0.25f * crouch + 0.1f * air, 0.5f * crouch + 0.25f * air, 0.06f);
    }
    pose.lift = 0.14f * air;
    pose.breath = 1.0f;
    return pose;
}

} // namespace

std::string_view HumanoidClipName(HumanoidClip clip) {
    switch (clip) {
    case HumanoidClip::Idle: return "idle";
    case HumanoidClip::Walk: return "walk";
    case HumanoidClip::Run: return "run";
    case HumanoidClip::Drag: return "drag";
    case HumanoidClip::Lift: return "lift";
    case HumanoidClip::Cheer: return "cheer";
    }
    return "";
}

std::optional<HumanoidClip> HumanoidClipFromName(std::string_view name) {
    for (size_t i = 0; i < kHumanoidClipCount; ++i)
        if (HumanoidClipName(HumanoidClip(i)) == name)
            return HumanoidClip(i);
    return std::nullopt;
}

float HumanoidClipLength(HumanoidClip clip) {
    switch (clip) {
    case HumanoidClip::Idle: return 3.0f;
    case HumanoidClip::Walk: return 1.0f;
    case HumanoidClip::Run: return 0.6f;
    case HumanoidClip::Drag: return 1.4f;
    case HumanoidClip::Lift: return 1.0f;
    case HumanoidClip::Cheer: return 0.8f;
    }
    return 1.0f;
}

HumanoidPose EvaluateHumanoidClip(HumanoidClip clip, float normalizedTime) {
    HH_ASSERT(std::isfinite(normalizedTime), "clip time must be finite");
    const float t = normalizedTime - std::floor(normalizedTime);
    switch (clip) {
    case HumanoidClip::Idle: return Idle(t);
    case HumanoidClip::Walk: return Walk(t);
    case HumanoidClip::Run: return Run(t);
    case HumanoidClip::Drag: return Drag(t);
    case HumanoidClip::Lift: return Lift(t);
    case HumanoidClip::Cheer: return Cheer(t);
    }
    return HumanoidPose();
}

} // namespace hh
