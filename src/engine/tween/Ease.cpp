/*
 * Turns linear progress into eased progress: evaluate settles the end points, then passes the
 * values in between to one formula per curve. The formulas work in double and the result is
 * narrowed to float once, at the end.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Computed in double so that the well-known mid values (OutBounce(0.5) = 0.765625 and the like)
// come out exactly in float.
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
// A larger constant for the in-out form, where each half of the curve has its own pull-back.
constexpr double kBackInOut = kBack * 1.525;
// One wave takes 3 units of 10t, which is 0.3 of the tween.
constexpr double kElastic = 2.0 * kPi / 3.0;
// One wave takes 4.5 units of 20t, which is 0.225 of the tween.
constexpr double kElasticInOut = 2.0 * kPi / 4.5;

// Four parabolas that reach 1 where they meet, with low points at 0, 0.75, 0.9375 and 0.984375.
// For t = 0.5 the second applies: t becomes about -0.04545, its square times 7.5625 is 0.015625,
// and the result is 0.765625.
double outBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In-curve of power p, and its out and in-out mirrors.
double inPow(double t, int p) { return std::pow(t, p); }
double outPow(double t, int p) { return 1.0 - std::pow(1.0 - t, p); }
// The two halves meet at 0.5. With p = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
double inOutPow(double t, int p) {
    return t < 0.5 ? std::pow(2.0, p - 1) * std::pow(t, p) : 1.0 - std::pow(-2.0 * t + 2.0, p) / 2.0;
}

double evaluateInner(Ease ease, double t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad: return inPow(t, 2);
    case Ease::OutQuad: return outPow(t, 2);
    case Ease::InOutQuad: return inOutPow(t, 2);
    case Ease::InCubic: return inPow(t, 3);
    case Ease::OutCubic: return outPow(t, 3);
    case Ease::InOutCubic: return inOutPow(t, 3);
    case Ease::InQuart: return inPow(t, 4);
    case Ease::OutQuart: return outPow(t, 4);
    case Ease::InOutQuart: return inOutPow(t, 4);
    case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    // Dips to about -0.1 near t = 0.42 before it rises to 1.
    case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const double u = t - 1.0;
        return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        const double u = 2.0 * t;
        return t < 0.5 ? (u * u * ((kBackInOut + 1.0) * u - kBackInOut)) / 2.0
                       : ((u - 2.0) * (u - 2.0) * ((kBackInOut + 1.0) * (u - 2.0) + kBackInOut) + 2.0) / 2.0;
    }
    case Ease::InElastic: return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElastic);
    case Ease::OutElastic: return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElastic) + 1.0;
    case Ease::InOutElastic:
        return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOut)) / 2.0
                       : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOut)) / 2.0 + 1.0;
    case Ease::InBounce: return 1.0 - outBounce(1.0 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
        return t < 0.5 ? (1.0 - outBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + outBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value that names no enumerator, which then eases linearly.
    return t;
}

} // namespace

// The first test is written as a negation so that NaN also gives 0.
float evaluate(Ease ease, float t) {
    // The end points are pinned here rather than trusted to each formula (the exponential curves
    // miss them by 2^-10, the trigonometric ones by rounding).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(evaluateInner(ease, t));
}

} // namespace engine
