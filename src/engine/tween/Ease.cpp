/*
 * Turns linear progress into eased progress with one closed formula per curve, after clamping the
 * input. The power curves share three helpers, and the In and InOut bounces are mirrored or halved
 * from OutBounce(). InOut curves are two half-size pieces that meet at 0.5. The exponential and
 * elastic formulas miss an exact 0 or 1 at some ends, so those ends are returned directly.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Assert.h"

namespace hh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
// The sine argument is 10t times this, so one swing takes 0.3 of the progress; the InOut variant
// uses 20t and takes 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Power(float t, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i)
        result *= t;
    return result;
}

// The In curve turned by half a circle: for t = 0.25 and n = 2 it gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes the first half end at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625
    // = 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

float OutBounce(float t) {
    // Four parabolas of equal steepness. Each shift centres t on the arc's lowest point and the
    // added constant is the height there. The arcs meet at 1: at t = 2 / d the second one is 0.5 /
    // d from its centre, which gives 0.25 + 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    // The circular curves depend on this clamp: beyond 1, InCirc would take the root of a negative
    // number.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return Power(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return Power(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return Power(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return Power(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // At 0 the formula would give 2^-10, about 0.001, so the start is pinned; at 1 it gives
    // exactly 2^0.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    // The subtracted square outweighs the cube early on and pulls the curve below 0: t = 0.5 gives
    // about -0.088.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1.0f + (kBack + 1.0f) * Power(t - 1.0f, 3) + kBack * Power(t - 1.0f, 2);
    case Ease::InOutBack:
        return t < 0.5f ? (Power(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                        : (Power(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (2.0f * t - 2.0f) + kBackInOut) + 2.0f) /
                              2.0f;
    case Ease::InElastic:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        // The phase offset puts a peak at the end: at t = 1 the sine argument is -0.75 * kElastic,
        // a quarter turn back, so the result is 1.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
        if (t <= 0.0f || t >= 1.0f)
            return t;
        // Both halves give 0.5 in the middle, where the exponential is 1 and the sine is -1.
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                        : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f +
                              1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Each enumerator returns inside the switch, so a new curve without a case ends up here and
    // would run as linear if the assert lets it continue.
    HH_ASSERT(false, "unknown Ease value");
    return t;
}

} // namespace hh
