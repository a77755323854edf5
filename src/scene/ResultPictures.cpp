#include "scene/ResultPictures.h"

#include "engine/ui/UiAtlas.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

using engine::Color;

namespace {

// Paints colour(p) for every pixel centre p, in units of the picture's half size (−1..1, y up).
std::shared_ptr<engine::Sprite> paint(const char* name, int size, const std::function<Color(glm::vec2, float)>& colour) {
    engine::UiAtlas::Region r = engine::UiAtlas::allocate(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    const float pixel = 1.0f / half; // one pixel in picture units, for anti-aliased edges
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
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

// Coverage of a shape whose signed distance (negative inside) is d, over one pixel.
float cover(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

// Signed distance to a five-pointed star of outer radius `r` (inner radius 0.45 r).
float starDistance(glm::vec2 p, float r) {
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

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

Color over(const Color& base, const Color& top, float alpha) {
    const Color mixed = engine::lerp(base, top.withAlpha(base.a), alpha);
    return mixed.withAlpha(base.a);
}

} // namespace

namespace ResultPictures {

std::shared_ptr<engine::Sprite> coin(int size) {
    static std::shared_ptr<engine::Sprite> made;
    if (made) return made;
    const Color rim{0.85f, 0.55f, 0.10f, 1.0f}, face{1.0f, 0.80f, 0.22f, 1.0f}, raised{0.95f, 0.66f, 0.12f, 1.0f};
    made = paint("coin", size, [&](glm::vec2 p, float pixel) {
        const float r = glm::length(p);
        Color c = rim.withAlpha(cover(r - 0.96f, pixel));
        c = over(c, face, cover(r - 0.78f, pixel));
        c = over(c, raised, cover(starDistance(p + glm::vec2(0.0f, 0.04f), 0.52f), pixel));
        // A soft highlight on the upper left, as light from above.
        const float shine = std::clamp(1.0f - glm::length(p - glm::vec2(-0.35f, 0.4f)) / 0.55f, 0.0f, 1.0f);
        return over(c, Color::white(), 0.35f * shine * shine);
    });
    return made;
}

std::shared_ptr<engine::Sprite> checkMark(int size) {
    static std::shared_ptr<engine::Sprite> made;
    if (made) return made;
    made = paint("check", size, [](glm::vec2 p, float pixel) {
        const glm::vec2 a(-0.55f, 0.02f), b(-0.18f, -0.38f), c(0.58f, 0.45f);
        const float d = std::min(segmentDistance(p, a, b), segmentDistance(p, b, c)) - 0.14f;
        return Color::white().withAlpha(cover(d, pixel));
    });
    return made;
}

} // namespace ResultPictures
