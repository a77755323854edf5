/*
 * Paints the pictures by measuring, at each point, how far it lies from simple shapes and turning
 * that distance into coverage, layer over layer. Each picture is kept in a function-local static,
 * so the painting runs on the first call and later calls share the sprite.
 */
#include "scene/ResultPictures.h"

#include "scene/PaintedPicture.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

using engine::Color;

namespace {

// Signed distance to a five-pointed star of outer radius `r` (inner radius 0.45 r).
float starDistance(glm::vec2 p, float r) {
    // The plane is folded into one 72-degree sector centred on the tip at (0, r). Adding 10.5
    // sectors keeps fmod's input positive, so an angle of 72 degrees folds to 0, and the abs on
    // the sine mirrors the halves: one tip-to-notch edge stands for all ten.
    const float sector = glm::two_pi<float>() / 5.0f;
    float angle = std::atan2(p.x, p.y);
    angle = std::fmod(angle + sector * 10.5f, sector) - sector * 0.5f;
    const glm::vec2 q = glm::length(p) * glm::vec2(std::abs(std::sin(angle)), std::cos(angle));
    const glm::vec2 tip(0.0f, r), notch(std::sin(sector * 0.5f) * 0.45f * r, std::cos(sector * 0.5f) * 0.45f * r);
    const glm::vec2 edge = notch - tip;
    const float t = std::clamp(glm::dot(q - tip, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    const float d = glm::length(q - tip - edge * t);
    const float side = (q.x - tip.x) * edge.y - (q.y - tip.y) * edge.x;
    return side < 0.0f ? -d : d;
}

// Clamping t to the ends makes the distance round off past `a` and `b`. The two points must
// differ, or the division is by zero.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

} // namespace

namespace ResultPictures {

// `size` counts only on the first call; later calls get that same sprite whatever they pass.
std::shared_ptr<engine::Sprite> coin(int size) {
    static std::shared_ptr<engine::Sprite> made;
    if (made) return made;
    const Color rim{0.85f, 0.55f, 0.10f, 1.0f}, face{1.0f, 0.80f, 0.22f, 1.0f}, raised{0.95f, 0.66f, 0.12f, 1.0f};
    made = paintPicture("coin", size, [&](glm::vec2 p, float pixel) {
        const float r = glm::length(p);
        Color c = rim.withAlpha(pixelCover(r - 0.96f, pixel));
        c = paintOver(c, face, pixelCover(r - 0.78f, pixel));
        c = paintOver(c, raised, pixelCover(starDistance(p + glm::vec2(0.0f, 0.04f), 0.52f), pixel));
        // A soft highlight on the upper left, as light from above.
        const float shine = std::clamp(1.0f - glm::length(p - glm::vec2(-0.35f, 0.4f)) / 0.55f, 0.0f, 1.0f);
        // Squaring softens the fade: halfway out, shine is 0.5 and the white is laid on at 0.35 *
        // 0.25, about 9 %.
        return paintOver(c, Color::white(), 0.35f * shine * shine);
    });
    return made;
}

std::shared_ptr<engine::Sprite> checkMark(int size) {
    static std::shared_ptr<engine::Sprite> made;
    if (made) return made;
    made = paintPicture("check", size, [](glm::vec2 p, float pixel) {
        const glm::vec2 a(-0.55f, 0.02f), b(-0.18f, -0.38f), c(0.58f, 0.45f);
        // The nearer of the two strokes wins, which joins them at `b`; taking off 0.14 gives the
        // line its half-width with round ends.
        const float d = std::min(segmentDistance(p, a, b), segmentDistance(p, b, c)) - 0.14f;
        return Color::white().withAlpha(pixelCover(d, pixel));
    });
    return made;
}

} // namespace ResultPictures
