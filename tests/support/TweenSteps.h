#pragma once
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace hh::test {

/// Quarter-second frames add up exactly in binary, so loop ends and sequence items land on a frame.
constexpr float kTweenFrame = 0.25f;

/// Steps the manager through `seconds` of scaled and unscaled time in quarter-second frames.
inline void Advance(TweenManager& manager, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kTweenFrame));
    for (int i = 0; i < frames; ++i)
        manager.Update(kTweenFrame, kTweenFrame);
}

inline Tween Linear(TweenManager& manager, float* value, float end, float duration) {
    return manager.To(value, end, duration).SetEase(Ease::Linear);
}

} // namespace hh::test
