/*
 * Paints the shop and lootbox pictures as formulas evaluated point by point, in coordinates with
 * the origin at the picture's centre. Hard-edged shapes are distances that are negative inside,
 * combined with min for a union or max for an overlap, then turned into coverage by pixelCover and
 * layered from back to front with paintOver. The soft pictures compute their alpha from the radius
 * and angle alone. The results sit in function-local statics, so a picture is painted on the first
 * call and later calls hand out the same sprites.
 */
#include "scene/ShopPictures.h"

#include "scene/PaintedPicture.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

using engine::Color;

namespace {

// Signed distance to a rounded box: negative inside, 0 on the edge, positive outside. `half` is
// the full half-size with the rounding included, because r is added to q and taken off again at
// the end. For half (0.78, 0.42) and r 0.08 the centre gives q = (-0.70, -0.34), so -0.34 - 0.08 =
// -0.42, the distance to the nearest edge.
float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

Color shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// A chest: a body and a domed lid, a ribbon band down the middle, gold corners and a keyhole.
std::shared_ptr<engine::Sprite> chest(const char* name, Color wood, Color trim) {
    return paintPicture(name, 360, [=](glm::vec2 p, float px) {
        Color c(0, 0, 0, 0);
        // Dividing by the radii makes the ellipse's edge lie at length 1, but stretches vertical
        // distances about 8 times (1 / 0.12). The pixel width is scaled by 8 to go with it.
        const float shadow = pixelCover(glm::length((p - glm::vec2(0.0f, -0.8f)) / glm::vec2(0.85f, 0.12f)) - 1.0f, px * 8.0f);
        c = Color(0.05f, 0.02f, 0.15f, 0.35f * shadow);
        const float bodyD = box(p, {0.0f, -0.33f}, {0.78f, 0.42f}, 0.08f);
        // The lid is the union of a box and an ellipse. Adding 10 below y = 0.28 pushes the
        // ellipse's lower half far outside, so only the dome is left.
        const float lidD = std::min(box(p, {0.0f, 0.2f}, {0.8f, 0.16f}, 0.06f),
                                    glm::length((p - glm::vec2(0.0f, 0.28f)) / glm::vec2(0.8f, 0.42f)) - 1.0f + (p.y < 0.28f ? 10.0f : 0.0f));
        const float all = std::min(bodyD, lidD);
        const float inside = pixelCover(all, px);
        // Off the chest only the shadow shows, so the painting below is skipped.
        if (inside <= 0.0f) return c;
        const Color outline = shade(wood, 0.45f);
        // Planks: darker lines across the body, light from above.
        Color w = shade(wood, 0.85f + 0.25f * std::clamp(p.y + 0.5f, 0.0f, 1.0f));
        // fmod keeps the sign of its argument; the +20 keeps it positive over the picture, so the
        // pattern does not mirror at y = 0. One plank is 0.2 high.
        const float plank = pixelCover(std::abs(std::fmod(p.y * 5.0f + 20.0f, 1.0f) - 0.5f) - 0.45f, px * 5.0f);
        w = paintOver(w, shade(wood, 0.6f), 0.5f * plank * pixelCover(bodyD, px));
        // The seam between the lid and the body.
        w = paintOver(w, outline, pixelCover(std::abs(p.y - 0.07f) - 0.025f, px));
        // Trim: the ribbon band, the corner plates and the rim of the lid.
        const float band = pixelCover(std::abs(p.x) - 0.12f, px);
        const float corners = pixelCover(std::min(box(glm::abs(p), {0.7f, -0.7f}, {0.1f, 0.07f}, 0.02f), box(glm::abs(p), {0.7f, 0.32f}, {0.1f, 0.08f}, 0.02f)), px);
        // These are coverages, so the union takes the larger one; for distances it is the smaller.
        const float trimD = std::max(band, corners);
        Color t = shade(trim, 0.9f + 0.2f * std::clamp(p.y + 0.3f, 0.0f, 1.0f));
        w = paintOver(w, t, trimD);
        // The lock plate and its keyhole.
        const float plate = pixelCover(box(p, {0.0f, 0.02f}, {0.14f, 0.14f}, 0.04f), px);
        w = paintOver(w, shade(trim, 1.1f), plate);
        const float keyhole = pixelCover(std::min(glm::length(p - glm::vec2(0.0f, 0.05f)) - 0.04f, box(p, {0.0f, -0.03f}, {0.018f, 0.05f}, 0.0f)), px);
        w = paintOver(w, shade(wood, 0.3f), keyhole);
        // Outline and a glint on the lid.
        w = paintOver(outline, w, pixelCover(all + 0.03f, px));
        const float glint = pixelCover(glm::length((p - glm::vec2(-0.4f, 0.5f)) / glm::vec2(0.22f, 0.06f)) - 1.0f, px * 4.0f);
        w = paintOver(w, Color::white(), 0.45f * glint);
        // The alpha is set both before and after the blend to the larger of shadow and chest, so
        // it does not depend on how paintOver treats a half-transparent base.
        return paintOver(c.withAlpha(std::max(c.a, inside)), w, inside).withAlpha(std::max(c.a, inside));
    });
}

} // namespace

namespace ShopPictures {

std::vector<std::shared_ptr<engine::Sprite>> boxes() {
    // Painted together on the first call. The returned vector is a copy, but its pointers share
    // these sprites.
    static const std::vector<std::shared_ptr<engine::Sprite>> made = {
        chest("chest-oak", {0.72f, 0.42f, 0.20f, 1.0f}, {1.0f, 0.80f, 0.25f, 1.0f}),
        chest("chest-royal", {0.45f, 0.25f, 0.75f, 1.0f}, {1.0f, 0.84f, 0.35f, 1.0f}),
        chest("chest-ruby", {0.82f, 0.20f, 0.28f, 1.0f}, {0.95f, 0.93f, 0.85f, 1.0f}),
    };
    return made;
}

std::shared_ptr<engine::Sprite> rays() {
    static const auto made = paintPicture("rays", 512, [](glm::vec2 p, float) {
        const float r = glm::length(p);
        const float a = std::atan2(p.y, p.x);
        // cos(8a) is positive in eight lobes per turn, and the power of 6 narrows them into rays.
        // Without the max, the even power would turn the negative lobes into eight more.
        const float ray = std::pow(std::max(0.0f, std::cos(a * 8.0f)), 6.0f);
        // Alpha rises from 0 at radius 0.2 to full at 0.45, holds to 0.6 and is back at 0 at
        // radius 1, before the picture's edge could cut the rays off.
        const float fade = std::clamp((r - 0.2f) / 0.25f, 0.0f, 1.0f) * std::clamp((1.0f - r) / 0.4f, 0.0f, 1.0f);
        return Color::white().withAlpha(ray * fade * 0.8f);
    });
    return made;
}

std::shared_ptr<engine::Sprite> glow() {
    static const auto made = paintPicture("glow", 256, [](glm::vec2 p, float) {
        // Clamping keeps the corners, where the length exceeds 1, at 0 instead of squaring a
        // negative into a visible value. Halfway out the alpha is 0.25.
        const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
        return Color::white().withAlpha(t * t);
    });
    return made;
}

std::shared_ptr<engine::Sprite> ring() {
    static const auto made = paintPicture("ring", 256, [](glm::vec2 p, float) {
        const float d = std::abs(glm::length(p) - 0.8f);
        // Full at radius 0.8 and gone at 0.62 and 0.98, so the ring fades out inside the picture.
        // Halfway down the slope, at 0.71, the cube leaves 0.125.
        const float t = std::clamp(1.0f - d / 0.18f, 0.0f, 1.0f);
        return Color::white().withAlpha(t * t * t);
    });
    return made;
}

std::shared_ptr<engine::Sprite> padlock() {
    static const auto made = paintPicture("padlock", 160, [](glm::vec2 p, float px) {
        const float shackle = std::abs(glm::length((p - glm::vec2(0.0f, 0.18f)) / glm::vec2(1.0f, 1.15f)) - 0.36f) - 0.09f;
        // Cuts the oval band open below y = 0.1. The body's top is at 0.16 and is painted over it,
        // which hides the cut ends.
        const float shackleD = p.y < 0.1f ? 10.0f : shackle;
        const float bodyD = box(p, {0.0f, -0.28f}, {0.56f, 0.44f}, 0.12f);
        Color c = Color(0.55f, 0.58f, 0.66f, pixelCover(shackleD, px));
        const float b = pixelCover(bodyD, px);
        c = paintOver(c.withAlpha(std::max(c.a, b)), Color(1.0f, 0.78f, 0.2f, 1.0f), b).withAlpha(std::max(c.a, b));
        const float hole = pixelCover(std::min(glm::length(p - glm::vec2(0.0f, -0.2f)) - 0.09f, box(p, {0.0f, -0.36f}, {0.035f, 0.12f}, 0.0f)), px);
        return paintOver(c, Color(0.45f, 0.28f, 0.05f, 1.0f), hole);
    });
    return made;
}

std::shared_ptr<engine::Sprite> playBadge() {
    static const auto made = paintPicture("play-badge", 96, [](glm::vec2 p, float px) {
        Color c = Color::white().withAlpha(pixelCover(glm::length(p) - 0.95f, px));
        // A triangle pointing right, centred a little right of the middle.
        const glm::vec2 q = p - glm::vec2(0.08f, 0.0f);
        // The largest of the half-plane distances is their overlap: a left side at q.x = -0.3 and
        // two slanted sides, mirrored by abs(q.y), that meet at q.x = 0.52.
        const float tri = std::max({-q.x - 0.3f, q.x * 0.5f + std::abs(q.y) * 0.866f - 0.26f});
        return paintOver(c, Color(0.15f, 0.55f, 0.35f, 1.0f), pixelCover(tri, px));
    });
    return made;
}

} // namespace ShopPictures
