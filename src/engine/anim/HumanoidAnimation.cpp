/*
 * Links animator states to humanoid poses by looking clips up by name; a controller should pass
 * CheckHumanoidClips before its blends are sampled, because sampling only asserts that the name is
 * known.
 */
#include "engine/anim/HumanoidAnimation.h"

#include <fmt/format.h>

#include "engine/anim/HumanoidClip.h"
#include "engine/core/Assert.h"

namespace hh {
namespace {

HumanoidPose PoseOf(const ClipPlayback& playback) {
    const std::optional<HumanoidClip> clip = HumanoidClipFromName(playback.clip);
    HH_ASSERT(clip.has_value(), "an animator state plays a clip the humanoid does not have");
    return EvaluateHumanoidClip(*clip, playback.normalizedTime);
}

} // namespace

// Stops at the first state with an unknown clip, so later ones show up only once that is mended.
Status CheckHumanoidClips(const AnimatorController& controller) {
    const auto& states = controller.States();
    for (size_t i = 0; i < states.size(); ++i)
        if (!HumanoidClipFromName(states[i].clip))
            return Error{fmt::format(
                "states[{}].clip: '{}' is not a humanoid clip (idle, walk, run, drag, lift, cheer)", i, states[i].clip)};
    return Status::Success();
}

HumanoidPose SampleHumanoidPose(const AnimatorBlend& blend) {
    HH_ASSERT(blend.count == 1 || blend.count == 2, "an animator blend holds one or two clips");
    if (blend.count == 1)
        return PoseOf(blend.clips[0]);
    // Only the weight of clips[0] is read here.
    return BlendPoses(PoseOf(blend.clips[1]), PoseOf(blend.clips[0]), blend.clips[0].weight);
}

} // namespace hh
