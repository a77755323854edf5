/*
 * Generates the stirring sticks in code, both mesh and texture. shapes() describes each stick by
 * functions: a radius by height and angle, a flattening by height and a colour by texture
 * position. sweep samples the first two into a closed tube and paint samples the third into a
 * texture. Both use the same coordinates, u round the stick and v equal to the height fraction, so
 * a pattern that must follow a bulge repeats that bulge's numbers. buildSticks joins the two into
 * StirrerData in the order of shapes().
 */
#include "scene/StickContent.h"

#include "engine/render/Texture2D.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr float TAU = glm::two_pi<float>();
// With 72 steps the cosine spacing makes the first one about 0.0005 of the length and the middle
// ones about 0.022.
constexpr int RINGS = 72;    // along the stick, closer together at the ends (see ringHeight)
constexpr int SEGMENTS = 24; // round it
// The sticks are drawn stouter than a real stirrer, so that they read on a phone's screen over
// a 3-unit tank seen from five units up.
constexpr float THICKNESS = 1.3f;

// Rings bunch up towards both ends, where the rounded tips need them.
float ringHeight(int ring) { return 0.5f - 0.5f * std::cos(glm::pi<float>() * static_cast<float>(ring) / RINGS); }

// A stick as a surface swept along its axis (local +y, foot at the origin): at height h (0 at the
// foot, 1 at the top) and angle a, the section's radius, squashed along z by `flatten(h)` and
// turned by `twist` whole turns from foot to top.
struct StickShape {
    // Also names the mesh, the material, the texture and the finished StirrerData.
    std::string name;
    float length = 2.4f;
    std::function<float(float h, float a)> radius;
    std::function<float(float h)> flatten = [](float) { return 1.0f; };
    float twist = 0.0f;
    // The pattern painted over the sweep's texture space: u round the stick, v along it.
    std::function<engine::Color(float u, float v)> paint;
};

// 0 at both ends, 1 in between, rounding the ends over `end` of the height.
float roundedEnds(float h, float end) {
    // Each end follows a quarter circle. With end = 0.04, height 0.02 gives foot = 0.5 and a
    // factor of sqrt(0.75), about 0.87. At heights 0 and 1 the factor is 0, which shrinks the ring
    // to a point and closes the tip without a cap.
    const float foot = std::clamp(h / end, 0.0f, 1.0f), top = std::clamp((1.0f - h) / end, 0.0f, 1.0f);
    return std::sqrt(1.0f - (1.0f - foot) * (1.0f - foot)) * std::sqrt(1.0f - (1.0f - top) * (1.0f - top));
}

// An S-curve from 0 at e0 to 1 at e1, flat at both ends, so radii blend without a crease. e0 and
// e1 must differ, as their difference is the divisor.
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Takes 0xRRGGBB and always gives an opaque colour; 0xE9CFA3 has red 233 / 255, about 0.91.
engine::Color hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// t is not clamped, so callers keep it within 0 to 1, and the alpha is 1 whatever the inputs have.
engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

std::shared_ptr<engine::Mesh> sweep(const StickShape& shape) {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;
    // One column more than there are segments: the first and the last lie on the same line but
    // carry u = 0 and u = 1. Sharing them would squeeze the whole pattern backwards into the last
    // segment. That makes 73 * 25 = 1825 vertices.
    vertices.reserve((RINGS + 1) * (SEGMENTS + 1));
    uvs.reserve(vertices.capacity());
    for (int ring = 0; ring <= RINGS; ++ring) {
        const float h = ringHeight(ring);
        const float turn = shape.twist * TAU * h;
        for (int seg = 0; seg <= SEGMENTS; ++seg) {
            const float u = static_cast<float>(seg) / SEGMENTS;
            const float a = u * TAU;
            const float r = shape.radius(h, a) * THICKNESS;
            // The section is flattened first and turned afterwards, so the flat side winds along
            // with the twist. The radius function sees the angle before the turn for the same
            // reason.
            const float x = r * std::cos(a), z = r * std::sin(a) * shape.flatten(h);
            vertices.emplace_back(x * std::cos(turn) - z * std::sin(turn), h * shape.length, x * std::sin(turn) + z * std::cos(turn));
            uvs.emplace_back(u, h);
        }
    }
    const int row = SEGMENTS + 1;
    for (int ring = 0; ring < RINGS; ++ring)
        for (int seg = 0; seg < SEGMENTS; ++seg) {
            // A row is 25 vertices long, so ring 1, segment 2 starts at 27 with 52 above it,
            // giving the triangles 27, 52, 28 and 28, 52, 53. The loops stop one short of the last
            // ring and column, which have no neighbour beyond them.
            const auto i = static_cast<std::uint32_t>(ring * row + seg);
            const auto up = i + static_cast<std::uint32_t>(row);
            triangles.insert(triangles.end(), {i, up, i + 1, i + 1, up, up + 1}); // outward faces
        }
    auto mesh = std::make_shared<engine::Mesh>(shape.name);
    mesh->setVertices(std::move(vertices));
    mesh->setUVs(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateBounds();
    // Needs the vertices and triangles set above; the tangents follow because they build on the
    // normals and the UVs.
    mesh->recalculateNormals();
    mesh->recalculateTangents();
    return mesh;
}

std::shared_ptr<engine::Material> paint(const StickShape& shape) {
    constexpr int W = 64, H = 256;
    // Filled by sampling the pattern at pixel centres, hence the + 0.5: the first column is u =
    // 0.5 / 64, and neither 0 nor 1 is hit exactly.
    auto texture = std::make_shared<engine::Texture2D>(W, H, engine::TextureFormat::RGBA8, shape.name + " pattern");
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            texture->setPixel(x, y, shape.paint((static_cast<float>(x) + 0.5f) / W, (static_cast<float>(y) + 0.5f) / H));
    // Filtering at the seam then blends the last column with the first. For this to be invisible a
    // pattern has to match at u = 0 and u = 1.
    texture->setWrapMode(engine::WrapMode::Repeat);
    texture->apply();
    auto material = std::make_shared<engine::Material>(engine::Shader::find("Pourtide/Lit"), shape.name);
    material->setMainTexture(texture);
    return material;
}

// A little deterministic grain: the same stick looks the same on every run.
float grain(float u, float v) {
    // Keeps only the fraction of a large sine value, which jumps about between neighbouring
    // points. Subtracting the floor keeps it in 0 to 1 for negative values too.
    const float s = std::sin(u * 12.9898f * 40.0f + v * 78.233f * 9.0f) * 43758.5453f;
    return s - std::floor(s);
}

std::vector<StickShape> shapes() {
    using C = engine::Color;
    // The values follow StickShape's field order: name, length, radius, flatten, twist, paint. The
    // position in this list is the stick's position in buildSticks' result, so inserting one in
    // the middle shifts those after it.
    return {
        {"Birch", 2.4f, [](float h, float) { return 0.07f * roundedEnds(h, 0.04f); }, [](float) { return 1.0f; }, 0.0f,
         [](float u, float v) {
             // Five whole waves round the stick, so the streaks meet at the seam; the inner sine
             // bends them along the length.
             const float streak = 0.5f + 0.5f * std::sin(u * TAU * 5.0f + std::sin(v * 23.0f) * 1.6f);
             return mix(hex(0xE9CFA3), hex(0xC89B62), streak * 0.55f + grain(u, v) * 0.15f);
         }},
        {"Candy Cane", 2.4f,
         [](float h, float) { return (h > 0.86f ? 0.12f * std::sqrt(std::max(0.0f, 1.0f - std::pow((h - 0.93f) / 0.07f, 2.0f))) : 0.075f) * roundedEnds(h, 0.03f); },
         [](float) { return 1.0f; }, 0.0f,
         [](float u, float v) {
             // A full turn adds exactly 1, so the slanted stripe joins itself at the seam, and
             // there are nine along the length. At u = 0.5, v = 0.1 the sum is 1.4 and its
             // fraction 0.4 falls in the red.
             const float band = std::fmod(u + v * 9.0f, 1.0f);
             return band < 0.42f ? hex(0xE63946) : (band < 0.5f ? hex(0xF4A3A8) : hex(0xFBF7F2));
         }},
        {"Paddle", 2.5f, [](float h, float) { return (0.07f + 0.2f * (1.0f - smooth(0.18f, 0.34f, h))) * roundedEnds(h, 0.05f); },
         [](float h) { return 0.3f + 0.7f * smooth(0.12f, 0.34f, h); }, 0.0f,
         [](float u, float v) {
             // Splits the surface into 8 by 32 cells measured from their centres; a dot's radius
             // is sqrt(0.07), about 0.26 of a cell.
             const float du = std::fmod(u * 8.0f, 1.0f) - 0.5f, dv = std::fmod(v * 32.0f, 1.0f) - 0.5f;
             return du * du + dv * dv < 0.07f ? hex(0xFFFFFF) : hex(0x1FA39A);
         }},
        {"Honey Dipper", 2.3f,
         [](float h, float) {
             // The ridges swing the radius between 0.125 and 0.195. The paint below uses the same
             // 0.26 and the same cosine, so its bands stay on the ridges only while both agree.
             const float head = h < 0.26f ? 0.16f + 0.035f * std::cos(h * TAU * 9.0f) : 0.065f;
             return head * roundedEnds(h, 0.05f);
         },
         [](float) { return 1.0f; }, 0.0f,
         [](float, float v) { return v < 0.26f ? mix(hex(0xF2A541), hex(0xB86F1F), 0.5f + 0.5f * std::cos(v * TAU * 9.0f)) : hex(0x8C5A2B); }},
        {"Twister", 2.4f, [](float h, float a) { return (0.075f + 0.035f * std::cos(a * 5.0f)) * roundedEnds(h, 0.04f); },
         [](float) { return 1.0f; }, 2.5f,
         [](float, float v) { return mix(hex(0x7B2FF7), hex(0xF15BB5), v); }},
        {"Star Wand", 2.5f,
         [](float h, float a) {
             // The handle's height is rescaled to run from 0 to 1 over its own part, so its
             // rounding ends at the head and not at the stick's top.
             if (h < 0.84f) return 0.05f * roundedEnds(h / 0.84f, 0.03f) + 0.012f;
             // |cos(2.5a)| peaks every 72 degrees, which makes five points, and the cube sharpens
             // them. The radius runs from 0.17 between the points to 0.30 at them, before the
             // thickness and the end rounding.
             const float star = 0.17f + 0.13f * std::pow(std::abs(std::cos(a * 2.5f)), 3.0f);
             return star * roundedEnds((h - 0.84f) / 0.16f, 0.35f);
         },
         [](float h) { return h < 0.84f ? 1.0f : 0.35f; }, 0.0f,
         [](float u, float v) {
             if (v >= 0.84f) return hex(0xFFC93C);
             return grain(u, v) > 0.93f ? hex(0xFFF4C2) : hex(0x2B2D6E);
         }},
        {"Bamboo", 2.4f,
         [](float h, float) {
             // Five sections with the joint in the middle of each, so the rings bulge at heights
             // 0.1, 0.3, 0.5, 0.7 and 0.9. The paint derives its dark bands from the same formula.
             const float node = std::fmod(h * 5.0f, 1.0f);
             return (0.075f + 0.014f * std::exp(-std::pow((node - 0.5f) / 0.04f, 2.0f))) * roundedEnds(h, 0.02f);
         },
         [](float) { return 1.0f; }, 0.0f,
         [](float u, float v) {
             const float node = std::fmod(v * 5.0f, 1.0f);
             const C green = mix(hex(0x7FB800), hex(0x4E7D0B), 0.3f * grain(u, v) + 0.4f * node);
             return std::abs(node - 0.5f) < 0.03f ? hex(0x3B5E0A) : green;
         }},
        {"Lollipop", 2.4f,
         [](float h, float) {
             // Handle and head are rounded separately, each over its own rescaled height; the
             // flattening and the paint switch at the same 0.76.
             if (h < 0.76f) return 0.045f * roundedEnds(h / 0.76f, 0.03f) + 0.01f;
             return 0.3f * roundedEnds((h - 0.76f) / 0.24f, 0.5f);
         },
         [](float h) { return h < 0.76f ? 1.0f : 0.28f; }, 0.0f,
         [](float u, float v) {
             if (v < 0.76f) return hex(0xF7F3EE);
             // Three whole arms round the head keep the swirl closed at the seam, and the height
             // term slants them.
             const float swirl = std::fmod(u * 3.0f + (v - 0.76f) * 14.0f, 1.0f);
             return swirl < 0.5f ? hex(0xFF5DA2) : hex(0xFFE3F0);
         }},
    };
}

} // namespace

std::vector<std::shared_ptr<StirrerData>> buildSticks() {
    std::vector<std::shared_ptr<StirrerData>> sticks;
    // Each call generates every mesh and texture again; nothing is cached here.
    for (const StickShape& shape : shapes()) {
        auto stick = std::make_shared<StirrerData>();
        stick->setName(shape.name);
        stick->mesh = sweep(shape);
        stick->material = paint(shape);
        sticks.push_back(std::move(stick));
    }
    return sticks;
}
