/*
 * Turns an image and its underlays into textured quads. populate() chooses the sprite, the slicing
 * and the right-hand limit for each shape, and drawShape() splits the shape into one cell or nine.
 * clipRight() cuts cells at the limit, and emit() maps what is left to window pixels and adds it
 * to the batch. Underlays go in first, so the image lands on top of them.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBatch.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// One cell of the image: a local rectangle and the sprite pixels it shows.
struct Cell {
    glm::vec2 lo, hi;     // local units
    glm::vec2 pLo, pHi;   // sprite pixels
};

void emit(UiBatch& batch, const std::shared_ptr<Texture>& texture, const Sprite* sprite, const Rect& spriteRect,
          const glm::mat4& m, const Cell& c, const glm::vec4& color) {
    // Drops cells without area, such as the edge columns of a sprite with no side borders or a
    // cell clipped away.
    if (c.hi.x <= c.lo.x || c.hi.y <= c.lo.y) return;
    auto uv = [&](glm::vec2 p) {
        if (sprite) return sprite->uvAt(p);
        const glm::vec2 page(static_cast<float>(UiAtlas::PAGE_SIZE));
        // All four corners share this one point, so filtering cannot pull in neighbouring atlas
        // pixels.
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
    // A cell from 0 to 100 showing pixels 0 to 50, cut at 40, gives t = 0.4 and ends at pixel 20.
    // A limit left of the cell makes t negative; the clamps then leave zero width.
    const float t = (limit - c.lo.x) / (c.hi.x - c.lo.x);
    c.pHi.x = c.pLo.x + (c.pHi.x - c.pLo.x) * std::max(t, 0.0f);
    c.hi.x = std::max(limit, c.lo.x);
    return c;
}

// Draws `sprite` (null: plain colour) over `r`, nine-sliced or stretched, cut at local x = `limit`.
void drawShape(UiBatch& batch, const glm::mat4& m, const Sprite* sprite, const Rect& r, bool sliced, float borderScale,
               float limit, const glm::vec4& color) {
    const auto& white = UiAtlas::white();
    const std::shared_ptr<Texture> texture = sprite ? std::static_pointer_cast<Texture>(sprite->texture) : white.page;
    const Rect spriteRect = sprite ? sprite->pixelRect : white.pixelRect();
    const glm::vec2 pixels = spriteRect.size;
    // Only a real sprite may be sliced, since its border is read below.
    if (!sliced) {
        emit(batch, texture, sprite, spriteRect, m, clipRight({r.min, r.max(), {0, 0}, pixels}, limit), color);
        return;
    }
    // Border widths in local units, shrunk together when the rectangle is smaller than both.
    const glm::vec4 b = sprite->border;
    glm::vec2 lo(b.x, b.y), hi(b.z, b.w);
    lo *= borderScale;
    hi *= borderScale;
    // Each axis shrinks by itself: borders of 20 and 20 in a width of 30 give 0.75, so 15 each and
    // no middle. The small floor avoids dividing by zero when there is no border.
    const glm::vec2 fit = glm::min(glm::vec2(1.0f), r.size / glm::max(lo + hi, glm::vec2(1e-4f)));
    lo *= fit;
    hi *= fit;
    const float xs[4] = {r.min.x, r.min.x + lo.x, r.max().x - hi.x, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + lo.y, r.max().y - hi.y, r.max().y};
    // Pixel cuts keep the full border even when the local ones were scaled, so corners shrink
    // rather than lose their edges.
    const float pxs[4] = {0.0f, b.x, pixels.x - b.z, pixels.x};
    const float pys[4] = {0.0f, b.y, pixels.y - b.w, pixels.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Cell c{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {pxs[i], pys[j]}, {pxs[i + 1], pys[j + 1]}};
            // In a bar 100 wide with borders of 10, filled to 50, the right column is skipped and
            // the middle one ends at 50.
            if (c.lo.x >= limit) continue;
            emit(batch, texture, sprite, spriteRect, m, clipRight(c, limit), color);
        }
}

} // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize() {
    if (!sprite_) return;
    // Size minus size delta is the part the anchors supply. For a 64-pixel sprite, a width of 100
    // with a delta of 20 means 80 from the anchors, so the delta becomes -16.
    rectTransform().setSizeDelta(sprite_->size() - rectTransform().size() + rectTransform().sizeDelta());
}

void Image::addUnderlay(Underlay underlay) {
    assert(underlayCount_ < MAX_UNDERLAYS && "an image has room for MAX_UNDERLAYS underlays");
    // Without asserts, an underlay beyond the limit is dropped.
    if (underlayCount_ < MAX_UNDERLAYS) underlays_[static_cast<std::size_t>(underlayCount_++)] = std::move(underlay);
}

void Image::populate(UiBatch& batch, const glm::mat4& toWindow, float) {
    const Rect r = rectTransform().rect();
    const Color dc = drawColor();
    // Underlay alpha is multiplied by this one, so nothing would show.
    if (dc.a <= 0.0f) return;
    const Sprite* own = sprite_ && sprite_->texture ? sprite_.get() : nullptr;
    const bool filled = type_ == Type::Filled;
    // Being true only with a sprite, this meets drawShape()'s condition for slicing.
    const bool ownSliced = own && own->hasBorder() && (type_ == Type::Sliced || filled);
    for (int i = 0; i < underlayCount_; ++i) {
        const Underlay& u = underlays_[static_cast<std::size_t>(i)];
        const Sprite* sprite = u.sprite && u.sprite->texture ? u.sprite.get() : own;
        // A 100 by 40 rectangle at the origin, offset (0, -4) and grown by 2, becomes 104 by 44 at
        // (-2, -6).
        const Rect grown{r.min + u.offset - glm::vec2(u.grow), r.size + glm::vec2(2.0f * u.grow)};
        const bool sliced = sprite == own ? ownSliced : sprite->hasBorder();
        // The limit is the shape's own right edge, so a part-filled bar keeps full-length
        // underlays.
        drawShape(batch, toWindow, sprite, grown, sliced, sprite == own ? borderScale_ : 1.0f, grown.max().x,
                  glm::vec4(u.color.r, u.color.g, u.color.b, u.color.a * dc.a));
    }
    // Comes after the underlays, so an empty bar still shows them.
    if (filled && fillAmount_ <= 0.0f) return;
    drawShape(batch, toWindow, own, r, ownSliced, borderScale_, r.min.x + r.size.x * (filled ? fillAmount_ : 1.0f),
              glm::vec4(dc.r, dc.g, dc.b, dc.a));
}

} // namespace engine
