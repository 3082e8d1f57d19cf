#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/anim/HumanoidPose.h"

namespace hh {

/// The procedural clips of the humanoid. Each is one cycle that loops seamlessly.
enum class HumanoidClip {
    Idle,  ///< Standing, breathing.
    Walk,  ///< Two steps, arms swinging against the legs.
    Run,   ///< Two long strides, torso forward, elbows bent and pumping.
    Drag,  ///< Heavy steps leaning forward, both arms straight back holding a rope.
    Lift,  ///< One overhead barbell press from the shoulders; back at rest from 0.88 of the cycle.
    Cheer, ///< Hops with both arms up in a V.
};
constexpr size_t kHumanoidClipCount = 6;

/// Lower-case name used by animator states ("idle", "walk", "run", "drag", "lift", "cheer").
std::string_view HumanoidClipName(HumanoidClip clip);
std::optional<HumanoidClip> HumanoidClipFromName(std::string_view name);

/// Seconds of one cycle at its natural pace.
float HumanoidClipLength(HumanoidClip clip);

/// The pose `normalizedTime` (wrapped to 0..1) through one cycle of the clip.
HumanoidPose EvaluateHumanoidClip(HumanoidClip clip, float normalizedTime);

} // namespace hh
