#pragma once
// FieldMeasures — how well a read-back velocity field is projected, for the solver's tests and
// its benchmark (never the game: it needs a read-back).
#include "engine/render/Texture2D.h"

#include <cmath>

// The RMS of the central-difference divergence over the interior texels, relative to the RMS
// speed there: 0 for a divergence-free field; a splat's push before projection gives about 0.3.
inline float relativeDivergence(const engine::Texture2D& velocity) {
    double div2 = 0.0, speed2 = 0.0;
    for (int y = 1; y < velocity.height() - 1; ++y)
        for (int x = 1; x < velocity.width() - 1; ++x) {
            const double d = 0.5 * (velocity.getPixel(x + 1, y).r - velocity.getPixel(x - 1, y).r +
                                    velocity.getPixel(x, y + 1).g - velocity.getPixel(x, y - 1).g);
            const engine::Color c = velocity.getPixel(x, y);
            div2 += d * d;
            speed2 += c.r * c.r + c.g * c.g;
        }
    return speed2 > 0.0 ? static_cast<float>(std::sqrt(div2 / speed2)) : 0.0f;
}
