#pragma once
// ColorRatio — one colour of a customer's order and the share of the pour it should take.
// Only ratios between weights matter. A colour with alpha 0 is inactive: scoring and the
// target-ratio bar skip it, while the fill bar, the swatches and the turn list still show it.
#include "engine/core/Color.h"

struct ColorRatio {
    engine::Color color;
    float weight = 0.0f;

    ColorRatio() = default;
    ColorRatio(engine::Color color, float weight) : color(color), weight(weight) {}

    bool isActive() const { return color.a != 0.0f; }
};
