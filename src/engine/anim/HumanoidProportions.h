#pragma once

/// Segment sizes of the humanoid at scale 1, in metres; chunky on purpose so the figure reads on a
/// phone: a head a quarter of the height, big hands and feet.
namespace hh::HumanoidProportions {

constexpr float kAnkleHeight = 0.10f;     ///< Ankle joint above the sole.
constexpr float kShin = 0.36f;            ///< Knee to ankle.
constexpr float kThigh = 0.38f;           ///< Hip joint to knee.
constexpr float kHipJointX = 0.11f;       ///< Each hip joint beside the centre line.
constexpr float kHipJointDrop = 0.05f;    ///< Hip joints below the hips joint.
constexpr float kHipsHeight = kAnkleHeight + kShin + kThigh + kHipJointDrop; ///< Standing straight.
constexpr float kSpineRise = 0.06f;       ///< Waist pivot above the hips joint.
constexpr float kShoulderX = 0.32f;       ///< Shoulder pivots beside the centre line, from the waist.
constexpr float kShoulderY = 0.32f;       ///< Shoulder pivots above the waist.
constexpr float kNeckY = 0.38f;           ///< Head pivot above the waist.
constexpr float kHeadRadius = 0.25f;      ///< The head sphere sits on the neck pivot.
constexpr float kUpperArm = 0.32f;        ///< Shoulder to elbow.
constexpr float kForearm = 0.30f;         ///< Elbow to wrist.
constexpr float kHandRadius = 0.11f;
constexpr float kFootLength = 0.31f;
constexpr float kFootWidth = 0.19f;
constexpr float kFootForward = 0.07f;     ///< Foot centre ahead of the ankle.

} // namespace hh::HumanoidProportions
