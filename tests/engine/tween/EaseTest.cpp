// Easing curves: exact end points, known values, and the in/out/in-out families agreeing.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::evaluate;

// The curves are checked from four sides: exact end points for every one, single values worked out
// by hand, the relations between the members of a family, and how far the overshooting ones pass
// their end. The ends are compared without tolerance, so a tween finishes exactly on its target.
// That isn't automatic: an exponential ease-in computed as 2^(10t - 10) gives about 0.001 at t =
// 0, not 0.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : engine::kAllEases) {
        // The loop shares its checks among all curves, so the trace adds the curve's number to a
        // failure message.
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(evaluate(ease, -0.5f), 0.0f) << "progress is clamped";
        EXPECT_EQ(evaluate(ease, 1.5f), 1.0f) << "progress is clamped";
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25² = 0.125, and
    // InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, below zero because it first
    // pulls back. Each OutBack, OutBounce and OutElastic value is one minus its In partner at the
    // same midpoint.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-6f);
    }
}

// Each family's three curves are one shape: Out mirrors In, and InOut is In then Out at half
// scale. Checking them against each other catches a wrong branch in any of them.
TEST(Ease, OutMirrorsInAndInOutJoinsThemAtHalfway) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},       {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& family : families) {
        SCOPED_TRACE(static_cast<int>(family[0]));
        const Ease in = family[0], out = family[1], inOut = family[2];
        EXPECT_NEAR(evaluate(inOut, 0.5f), 0.5f, 1e-6f);
        // Points on both sides of the middle, so that both branches of the in-out form are used.
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // For the quadratic pair at t = 0.3, Out gives 0.51 and the mirrored In gives 1 - 0.7²
            // = 0.51.
            EXPECT_NEAR(evaluate(out, t), 1.0f - evaluate(in, 1.0f - t), 1e-5f) << "t = " << t;
            // The first half is In at double speed and half height: the quadratic at 0.1 gives
            // 0.2² / 2 = 0.02. The second half starts from 0.5 and adds Out in the same way: at
            // 0.7 it gives 0.5 + 0.64 / 2 = 0.82.
            if (t < 0.5f) EXPECT_NEAR(evaluate(inOut, t), evaluate(in, 2.0f * t) / 2.0f, 1e-5f) << "t = " << t;
            else EXPECT_NEAR(evaluate(inOut, t), 0.5f + evaluate(out, 2.0f * t - 1.0f) / 2.0f, 1e-5f) << "t = " << t;
        }
    }
    // Back and Elastic scale their overshoot in the in-out form, so only the meeting point holds.
    for (Ease ease : {Ease::InOutBack, Ease::InOutElastic}) EXPECT_NEAR(evaluate(ease, 0.5f), 0.5f, 1e-6f);
    for (float t : {0.2f, 0.6f}) EXPECT_NEAR(evaluate(Ease::OutBack, t), 1.0f - evaluate(Ease::InBack, 1.0f - t), 1e-5f);
}

TEST(Ease, BackAndElasticOvershoot) {
    float backPeak = 0.0f, elasticPeak = 0.0f;
    // Only interior points are sampled, in steps of 0.01, which is fine enough for the tolerance
    // below; the back curve peaks near t = 0.58.
    for (int i = 1; i < 100; ++i) {
        backPeak = std::max(backPeak, evaluate(Ease::OutBack, i / 100.0f));
        elasticPeak = std::max(elasticPeak, evaluate(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_NEAR(backPeak, 1.1f, 0.005f) << "an overshoot of 1.70158 peaks about 10 % past the end";
    EXPECT_GT(elasticPeak, 1.3f);
}
