#pragma once
// Ease — the standard easing curves, and caller-given ones.
//
// An easing maps a tween's linear progress t in [0, 1] to the progress of its value. Every curve
// gives exactly 0 at t = 0 and exactly 1 at t = 1, so a finished tween lands on its end value
// bit for bit; in between Back and Elastic leave [0, 1] (overshoot) on purpose.
// The default easing of a tween is OutQuad.
#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,          // overshoot 1.70158 (about 10 %)
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// A caller-given curve: linear progress in, eased progress out. It should map 0 to 0 and 1 to 1.
using EaseCurve = std::function<float(float)>;

// The eased progress at t; t is clamped to [0, 1].
float evaluate(Ease ease, float t);

// Every easing, in declaration order (for tables in tests and tools).
inline constexpr Ease kAllEases[] = {
    Ease::Linear,
    Ease::InSine, Ease::OutSine, Ease::InOutSine,
    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

} // namespace engine
