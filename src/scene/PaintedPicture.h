#pragma once
// PaintedPicture — pictures made in code: a colour for every pixel, packed into the UI atlas.
#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace engine {
struct Sprite;
}

// Paints colour(p, pixel) for every pixel centre p, in units of the picture's half size (−1..1,
// y up); `pixel` is one pixel in those units, for anti-aliased edges.
std::shared_ptr<engine::Sprite> paintPicture(const char* name, int size, const std::function<engine::Color(glm::vec2, float)>& colour);
// Coverage of a shape whose signed distance (negative inside) is d, over one pixel.
float pixelCover(float d, float pixel);
// `top` laid over `base` with `alpha`, keeping the base's alpha.
engine::Color paintOver(const engine::Color& base, const engine::Color& top, float alpha);
