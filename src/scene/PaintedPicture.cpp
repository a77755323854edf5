/*
 * Fills a square region of the shared UI atlas from a colour function and wraps it as a sprite,
 * with helpers for soft edges and layering.
 */
#include "scene/PaintedPicture.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/UiAtlas.h"

#include <algorithm>

std::shared_ptr<engine::Sprite> paintPicture(const char* name, int size, const std::function<engine::Color(glm::vec2, float)>& colour) {
    engine::UiAtlas::Region r = engine::UiAtlas::allocate(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    const float pixel = 1.0f / half;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres: with size 4, x = 0 gives (0.5 - 2) / 2 = -0.75 and x = 3
            // gives 0.75.
            const glm::vec2 p((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half);
            r.page->setPixel(r.x + x, r.y + y, colour(p, pixel));
        }
    r.page->apply(r.x, r.y, size, size);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = r.page;
    sprite->pixelRect = r.pixelRect();
    return sprite;
}

// The edge ramp is one pixel wide and centred on the outline: d = 0 gives 0.5, half a pixel inside
// gives 1.
float pixelCover(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

// The top colour's own alpha is ignored; only `alpha` weighs it.
engine::Color paintOver(const engine::Color& base, const engine::Color& top, float alpha) {
    return engine::lerp(base, top.withAlpha(base.a), alpha).withAlpha(base.a);
}
