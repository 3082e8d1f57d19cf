#pragma once

namespace hh {

/// The standard easing curves; In starts slow, Out ends slow, InOut does both.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The curve a value tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for t in [0, 1] (t outside is clamped); 0 → 0 and 1 → 1, Back and Elastic overshoot between.
float Evaluate(Ease ease, float t);

} // namespace hh
