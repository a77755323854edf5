#include "engine/ui/Image.h"

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBatch.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {
namespace {

// One cell of the image: a local rectangle and the sprite pixels it shows.
struct Cell {
    glm::vec2 lo, hi;     // local units
    glm::vec2 pLo, pHi;   // sprite pixels
};

void emit(UiBatch& batch, const std::shared_ptr<Texture>& texture, const Sprite* sprite, const Rect& spriteRect,
          const glm::mat4& m, const Cell& c, const glm::vec4& color) {
    if (c.hi.x <= c.lo.x || c.hi.y <= c.lo.y) return;
    auto uv = [&](glm::vec2 p) {
        if (sprite) return sprite->uvAt(p);
        const glm::vec2 page(static_cast<float>(UiAtlas::PAGE_SIZE));
        return (spriteRect.min + spriteRect.size * 0.5f) / page; // the white region's middle
    };
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const UiVertex v[4] = {
        {at(c.lo.x, c.lo.y), uv({c.pLo.x, c.pLo.y}), color},
        {at(c.lo.x, c.hi.y), uv({c.pLo.x, c.pHi.y}), color},
        {at(c.hi.x, c.hi.y), uv({c.pHi.x, c.pHi.y}), color},
        {at(c.hi.x, c.lo.y), uv({c.pHi.x, c.pLo.y}), color},
    };
    batch.addQuad(texture, v);
}

// Cuts a cell at local x = limit, moving its texture coordinates with it.
Cell clipRight(Cell c, float limit) {
    if (c.hi.x <= limit) return c;
    const float t = (limit - c.lo.x) / (c.hi.x - c.lo.x);
    c.pHi.x = c.pLo.x + (c.pHi.x - c.pLo.x) * std::max(t, 0.0f);
    c.hi.x = std::max(limit, c.lo.x);
    return c;
}

} // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize() {
    if (!sprite_) return;
    rectTransform().setSizeDelta(sprite_->size() - rectTransform().size() + rectTransform().sizeDelta());
}

void Image::populate(UiBatch& batch, const glm::mat4& toWindow, float) {
    const Rect r = rectTransform().rect();
    const Color dc = drawColor();
    const glm::vec4 color(dc.r, dc.g, dc.b, dc.a);
    if (color.a <= 0.0f) return;
    const Sprite* sprite = sprite_ && sprite_->texture ? sprite_.get() : nullptr;
    const auto& white = UiAtlas::white();
    const std::shared_ptr<Texture> texture = sprite ? std::static_pointer_cast<Texture>(sprite->texture) : white.page;
    const Rect spriteRect = sprite ? sprite->pixelRect : white.pixelRect();
    const glm::vec2 pixels = spriteRect.size;
    const bool filled = type_ == Type::Filled;
    const float limit = r.min.x + r.size.x * (filled ? fillAmount_ : 1.0f);
    if (filled && fillAmount_ <= 0.0f) return;

    const bool sliced = sprite && sprite->hasBorder() && (type_ == Type::Sliced || filled);
    if (!sliced) {
        emit(batch, texture, sprite, spriteRect, toWindow, clipRight({r.min, r.max(), {0, 0}, pixels}, limit), color);
        return;
    }
    // Border widths in local units, shrunk together when the rectangle is smaller than both.
    const glm::vec4 b = sprite->border;
    glm::vec2 lo(b.x, b.y), hi(b.z, b.w);
    lo *= borderScale_;
    hi *= borderScale_;
    const glm::vec2 fit = glm::min(glm::vec2(1.0f), r.size / glm::max(lo + hi, glm::vec2(1e-4f)));
    lo *= fit;
    hi *= fit;
    const float xs[4] = {r.min.x, r.min.x + lo.x, r.max().x - hi.x, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + lo.y, r.max().y - hi.y, r.max().y};
    const float pxs[4] = {0.0f, b.x, pixels.x - b.z, pixels.x};
    const float pys[4] = {0.0f, b.y, pixels.y - b.w, pixels.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Cell c{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {pxs[i], pys[j]}, {pxs[i + 1], pys[j + 1]}};
            if (c.lo.x >= limit) continue;
            emit(batch, texture, sprite, spriteRect, toWindow, clipRight(c, limit), color);
        }
}

} // namespace engine
