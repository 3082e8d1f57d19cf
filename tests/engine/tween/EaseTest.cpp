/*
 * Checks Evaluate, which turns an Ease and a progress value into an eased value, from two sides. A
 * table of samples pins single points of each curve, while kFamilies groups the In, Out and InOut
 * variants so that three tests can hold them to shared rules: fixed end points, Out mirroring In,
 * and InOut built from both halves. A curve family gets those rule tests only if it is listed in
 * kFamilies.
 */
#include "engine/tween/Ease.h"

#include <array>

#include <gtest/gtest.h>

namespace hh {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values worked out by hand from the standard curve definitions.
TEST(Ease, MatchesTheStandardCurvesAtSamplePoints) {
    // InOut curves are sampled at 0.25 or 0.75 because a symmetric one passes through 0.5 at the
    // midpoint whatever its shape. The two OutBounce samples fall on different arcs: 0.2 lies on
    // the first, 7.5625 * 0.2 * 0.2 = 0.3025, and 0.5 on the second.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, ClampsProgressOutsideZeroToOne) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 1.5f), 1.0f);
    // Without the clamp the quadratic would give 1 - 2 * 2 = -3 here.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, -1.0f), 0.0f);
}

struct EaseFamily {
    Ease in;
    Ease out;
    Ease inOut;
};

// Linear has no In, Out or InOut variants, so it can't be listed and the end point test checks it
// separately.
constexpr std::array kFamilies = {
    EaseFamily{Ease::InSine, Ease::OutSine, Ease::InOutSine},
    EaseFamily{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    EaseFamily{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    EaseFamily{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    EaseFamily{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    EaseFamily{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    EaseFamily{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    EaseFamily{Ease::InBack, Ease::OutBack, Ease::InOutBack},
    EaseFamily{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    EaseFamily{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    EXPECT_EQ(Evaluate(Ease::Linear, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::Linear, 1.0f), 1.0f);
    for (const auto& family : kFamilies)
        for (Ease ease : {family.in, family.out, family.inOut}) {
            // The tolerance is tight enough to catch an exponential curve that misses its end: the
            // bare formula 2^(10t - 10) leaves about 0.001 at t = 0.
            EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << "ease " << static_cast<int>(ease);
            EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << "ease " << static_cast<int>(ease);
        }
}

TEST(Ease, OutIsInPlayedBackwards) {
    // The step of 1/16 is exact in binary, so the loop really reaches t = 1. For OutQuad at 0.25
    // the mirror gives 1 - 0.75 * 0.75 = 0.4375.
    for (const auto& family : kFamilies)
        for (float t = 0.0f; t <= 1.0f; t += 0.0625f)
            EXPECT_NEAR(Evaluate(family.out, t), 1.0f - Evaluate(family.in, 1.0f - t), 1e-5f)
                << "ease " << static_cast<int>(family.out) << " at " << t;
}

// InOut is In squeezed into the first half and Out into the second; Back and Elastic use their own
// overshoot and period for InOut, so they are covered by the sample table instead.
TEST(Ease, InOutIsInThenOutAtHalfTime) {
    for (const auto& family : kFamilies) {
        if (family.in == Ease::InBack || family.in == Ease::InElastic)
            continue;
        for (float t = 0.0f; t <= 1.0f; t += 0.0625f) {
            // At t = 0.5 the Out branch is taken and gives 0.5 + 0 / 2. For InOutQuad at 0.75 it
            // gives 0.5 + 0.75 / 2 = 0.875, the same value as in the sample table.
            const float expected =
                t < 0.5f ? Evaluate(family.in, 2.0f * t) / 2.0f : 0.5f + Evaluate(family.out, 2.0f * t - 1.0f) / 2.0f;
            EXPECT_NEAR(Evaluate(family.inOut, t), expected, 1e-5f)
                << "ease " << static_cast<int>(family.inOut) << " at " << t;
        }
    }
}

} // namespace
} // namespace hh
