#pragma once
// ColorPair — the two colours of a sky gradient.
#include "engine/core/Color.h"

struct ColorPair {
    engine::Color color2;
    engine::Color color1;
};
