#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/HumanoidPose.h"
#include "engine/core/Result.h"

namespace hh {

/// Checks that every state plays a humanoid clip ("states[2].clip: 'swim' is not a humanoid clip").
Status CheckHumanoidClips(const AnimatorController& controller);

/// The pose for what an animator plays, cross-fades included. Each state's clip cycle is stretched
/// over the state's length. Every clip must be a humanoid clip (see CheckHumanoidClips).
HumanoidPose SampleHumanoidPose(const AnimatorBlend& blend);

} // namespace hh
