/*
 * Turns small per-pixel alpha formulas into white sprites in the UI atlas. The public functions
 * with parameters clamp them and look them up in a static map of their own; on a miss a shape
 * lambda goes to paint(), which evaluates it at the pixel centres, fills an atlas region and wraps
 * it in a Sprite. The box shapes share one signed distance. Callers get the cached pointer itself,
 * so changing a returned sprite changes it for everyone who uses it.
 */
#include "engine/ui/UiSprites.h"

#include "engine/ui/UiAtlas.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace engine {
namespace {

// Distance from p to a rounded box centred at the origin (negative inside).
float roundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    // q is measured from the centre of the corner arc. With both parts positive the length gives a
    // round corner, with one positive the distance to that side, and with both negative the
    // min/max term takes over. For half size 9 and radius 8, p = (8.5, 0.5) gives q = (7.5, -0.5)
    // and a distance of 7.5 - 8 = -0.5.
    const glm::vec2 q = glm::abs(p) - (halfSize - radius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Draws alpha(x, y) (pixel centres, origin at the region's centre) into a new atlas region.
std::shared_ptr<Sprite> paint(std::string name, int w, int h, glm::vec4 border,
                              const std::function<float(glm::vec2)>& alpha) {
    UiAtlas::Region r = UiAtlas::allocate(w, h);
    // For a size of 18 the pixel centres run from -8.5 to 8.5, so shapes come out symmetric.
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = glm::clamp(alpha(glm::vec2(x + 0.5f, y + 0.5f) - centre), 0.0f, 1.0f);
            // The colour stays white even where alpha is 0, so filtering across an edge brings in
            // no dark fringe.
            r.page->setPixel(r.x + x, r.y + y, Color(1.0f, 1.0f, 1.0f, a));
        }
    r.page->apply(r.x, r.y, w, h);
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = r.page;
    s->pixelRect = r.pixelRect();
    s->border = border;
    return s;
}

template <typename Key>
std::shared_ptr<Sprite> cached(std::map<Key, std::shared_ptr<Sprite>>& cache, const Key& key,
                               const std::function<std::shared_ptr<Sprite>()>& make) {
    // `make` runs only on a miss. The map keeps a reference, so a sprite stays alive after its
    // last user lets go.
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache.emplace(key, make()).first->second;
}

// A sliced rounded box with two stretchable pixels between the corners: the box itself
// (`inside` 1) or everything around it (−1).
std::shared_ptr<Sprite> roundedBox(const char* name, int radius, float inside) {
    const int size = 2 * radius + 2;
    // The extra half pixel puts the slice lines on the centres of the two middle pixels: radius 8
    // gives size 18 and borders of 8.5, leaving the span from 8.5 to 9.5. Stretching it blends two
    // equal pixels and never reaches into a corner.
    const float b = static_cast<float>(radius) + 0.5f;
    const glm::vec2 half(size * 0.5f);
    return paint(name + std::to_string(radius), size, size, glm::vec4(b), [half, radius, inside](glm::vec2 p) {
        // Distance becomes coverage: the outermost pixels of a straight side lie at -0.5, which
        // gives 1 for the box and 0 for the cutout, so only the corners get partial alpha.
        return 0.5f - inside * roundedBoxDistance(p, half, static_cast<float>(radius));
    });
}

} // namespace

std::shared_ptr<Sprite> UiSprites::rounded(int radius) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    // Clamped before the lookup, so negative radii share the entry of radius 0.
    radius = std::max(radius, 0);
    return cached<int>(cache, radius, [radius] { return roundedBox("rounded ", radius, 1.0f); });
}

std::shared_ptr<Sprite> UiSprites::roundedCutout(int radius) {
    // Separate from the map in rounded(), since both use the bare radius as key.
    static std::map<int, std::shared_ptr<Sprite>> cache;
    radius = std::max(radius, 0);
    return cached<int>(cache, radius, [radius] { return roundedBox("rounded cutout ", radius, -1.0f); });
}

std::shared_ptr<Sprite> UiSprites::outline(int radius, int thickness) {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    radius = std::max(radius, 0);
    thickness = std::max(thickness, 1);
    return cached<std::pair<int, int>>(cache, {radius, thickness}, [radius, thickness] {
        // The corners hold the whole rim, so a square outline still has a clear middle to stretch.
        const int corner = std::max(radius, thickness + 1);
        const int size = 2 * corner + 2;
        const float b = static_cast<float>(corner) + 0.5f;
        const glm::vec2 half(size * 0.5f);
        const float halfWidth = static_cast<float>(thickness) * 0.5f;
        return paint("outline " + std::to_string(radius) + "/" + std::to_string(thickness), size, size, glm::vec4(b),
                     [half, radius, halfWidth](glm::vec2 p) {
                         // The rim is the band from -thickness to 0, handled as a distance from
                         // its middle line. With thickness 2, d = -0.5 and d = -1.5 both give
                         // alpha 1, and d = -2.5 gives 0.
                         const float d = roundedBoxDistance(p, half, static_cast<float>(radius));
                         return 0.5f - (std::abs(d + halfWidth) - halfWidth);
                     });
    });
}

std::shared_ptr<Sprite> UiSprites::softShadow(int radius, int blur) {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    radius = std::max(radius, 0);
    blur = std::max(blur, 1);
    return cached<std::pair<int, int>>(cache, {radius, blur}, [radius, blur] {
        const int size = 2 * (radius + blur) + 2;
        const float b = static_cast<float>(radius + blur) + 0.5f;
        // The box is inset by `blur` on each side, which leaves room in the sprite for the fade
        // outside its edge.
        const glm::vec2 half(size * 0.5f - static_cast<float>(blur));
        return paint("shadow " + std::to_string(radius) + "/" + std::to_string(blur), size, size, glm::vec4(b),
                     [half, radius, blur](glm::vec2 p) {
                         const float d = roundedBoxDistance(p, half, static_cast<float>(radius));
                         // The fade is centred on the box's edge: with blur 8, t is 1 at 4 pixels
                         // inside, 0.5 on the edge and 0 at 4 pixels outside. The smoothstep below
                         // flattens both ends, so no line shows where the fade starts or stops.
                         const float t = glm::clamp(0.5f - d / static_cast<float>(blur), 0.0f, 1.0f);
                         return t * t * (3.0f - 2.0f * t);
                     });
    });
}

std::shared_ptr<Sprite> UiSprites::verticalFade() {
    static const auto sprite = [] {
        auto s = paint("vertical fade", 4, 130, glm::vec4(0.0f), [](glm::vec2 p) {
            // The 128 rows between the two edge rows carry the ramp, from p.y = -63.5 to 63.5;
            // squaring t keeps the lower part fainter than a linear ramp.
            const float t = std::clamp((p.y + 64.0f) / 128.0f, 0.0f, 1.0f);
            return t * t;
        });
        // Sample inside the ramp only: its edges would blend with the atlas gutter when stretched.
        s->pixelRect.min += glm::vec2(1.0f, 1.0f);
        s->pixelRect.size -= glm::vec2(2.0f, 2.0f);
        return s;
    }();
    return sprite;
}

std::shared_ptr<Sprite> UiSprites::star(int size) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    size = std::max(size, 8);
    return cached<int>(cache, size, [size] {
        // One pixel of margin leaves room for the soft edge at the tips; size 32 gives an outer
        // radius of 15 and an inner one of 7.2.
        const float outer = size * 0.5f - 1.0f;
        const float inner = outer * 0.48f;
        return paint("star " + std::to_string(size), size, size, glm::vec4(0.0f), [outer, inner](glm::vec2 p) {
            // Distance to the star's outline: test against the ten edges of the polygon.
            constexpr int points = 5;
            glm::vec2 v[2 * points];
            for (int i = 0; i < 2 * points; ++i) {
                // Starts at a tip pointing along +y and steps by 36 degrees, alternating tips and
                // notches.
                const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / points;
                const float r = i % 2 == 0 ? outer : inner;
                v[i] = {std::cos(a) * r, std::sin(a) * r};
            }
            float d = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last corner, so the first pass covers the
            // closing edge.
            for (int i = 0, j = 2 * points - 1; i < 2 * points; j = i++) {
                const glm::vec2 e = v[i] - v[j], w = p - v[j];
                const glm::vec2 closest = v[j] + e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                d = std::min(d, glm::length(p - closest));
                // Even-odd test with a ray towards +x: each edge crossed flips `inside`. The first
                // comparison is false for a horizontal edge, which also keeps the division away
                // from zero.
                if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    inside = !inside;
            }
            // d has no sign of its own, so `inside` decides whether it adds to or takes from the
            // half coverage on the outline.
            return inside ? 0.5f + d : 0.5f - d;
        });
    });
}

} // namespace engine
