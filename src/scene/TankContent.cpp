#include "scene/TankContent.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/ui/Sprite.h"
#include "scene/PaintedPicture.h"
#include "scene/TankBody.h"
#include "scene/TankRig.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

using engine::Color;

namespace {

// Index for index with tankStyles(); saved unlocks are read under these names.
constexpr std::array<const char*, 6> TANK_KEYS = {"TANK_CLASSIC", "TANK_CANDY", "TANK_MINTPOT",
                                                  "TANK_BARREL", "TANK_ROYAL", "TANK_SUNNY"};

// From this corner radius on, the grid's square corners would lie well under the rim: the tank
// gets a surface of its own outline.
constexpr float ROUND_SURFACE_FROM = 0.9f;
constexpr int SURFACE_RINGS = 12;
constexpr int TANK_PICTURE_PIXELS = 176; // shown at its pixel size in the shop's rows
constexpr int SURFACE_CORNER_STEPS = 10;

// Dresses the liquid it is poured into in the tank's style when the model is placed.
class TankLiquidLook : public engine::Component {
public:
    explicit TankLiquidLook(TankStyle style) : _style(std::move(style)) {}

protected:
    void awake() override {
        engine::GameObject* liquid = engine::GameObject::findWithTag("FluidSim");
        auto* renderer = liquid ? liquid->getComponent<engine::MeshRenderer>() : nullptr;
        if (auto surface = renderer ? renderer->material() : nullptr) styleTankSurface(*surface, _style);
    }

private:
    TankStyle _style;
};

// The pattern's ink at a point of the body's face (x across, y up, in picture units).
float patternInk(const TankStyle& style, glm::vec2 p, float pixel) {
    const float k = style.patternScale * 1.6f; // repeats across the picture, as the wall shows them
    switch (style.pattern) {
    case TankPattern::Plain: return 0.0f;
    case TankPattern::Stripes: return pixelCover(std::abs(std::fmod(p.x * k + 20.5f, 1.0f) - 0.5f) - 0.22f, pixel * k);
    case TankPattern::Bands: return pixelCover(std::abs(std::fmod(p.y * k * 0.5f + 20.5f, 1.0f) - 0.5f) - 0.14f, pixel * k * 0.5f);
    case TankPattern::Dots: {
        const glm::vec2 cell = glm::fract(p * k * 0.8f + 20.0f) - 0.5f;
        return pixelCover(glm::length(cell) - 0.22f, pixel * k * 0.8f);
    }
    case TankPattern::Checks: {
        const glm::ivec2 c(glm::floor(p * k * 0.6f + 20.0f));
        return ((c.x + c.y) & 1) ? 0.85f : 0.0f;
    }
    case TankPattern::Waves: {
        const float w = p.y * k * 0.5f + 0.12f * std::sin(p.x * 9.0f);
        return pixelCover(std::abs(std::fmod(w + 20.5f, 1.0f) - 0.5f) - 0.15f, pixel * k * 0.5f);
    }
    case TankPattern::Diagonal: return pixelCover(std::abs(std::fmod((p.x + p.y) * k * 0.7f + 20.5f, 1.0f) - 0.5f) - 0.2f, pixel * k);
    }
    return 0.0f;
}

// Signed distance to a rectangle of half size `half` with corners of radius `r`.
float roundedBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Signed distance (approximate) to an ellipse of semi-axes `a`.
float ellipse(glm::vec2 p, glm::vec2 a) { return (glm::length(p / a) - 1.0f) * std::min(a.x, a.y); }

} // namespace

std::shared_ptr<engine::Sprite> tankPicture(const TankStyle& style, int size) {
    const float round = std::clamp(style.cornerRadius / (TankRig::TANK_SIZE * 0.5f), 0.0f, 1.0f);
    const float width = 0.80f, top = 0.30f, bottom = -0.78f;
    const float lip = std::clamp(style.lipWidth * 1.2f, 0.03f, 0.12f);
    // A round tank is seen as a wider oval at the top and a rounder foot.
    const glm::vec2 rimAxes(width + lip, 0.14f + 0.14f * round);
    const float footRadius = 0.06f + 0.30f * round;
    const Color outline = engine::lerp(style.rimColor, Color::black(), 0.35f);
    return paintPicture(style.name.c_str(), size, [&](glm::vec2 p, float pixel) {
        Color c = Color(0.0f, 0.0f, 0.0f, 0.0f);
        // The shadow on the ground.
        const float shadow = pixelCover(ellipse(p - glm::vec2(0.0f, bottom - 0.02f), glm::vec2(width * 1.05f, 0.1f)), pixel * 6.0f);
        c = Color(0.1f, 0.1f, 0.2f, 0.25f * shadow);
        // The body: a box from the rim down to the foot, its lower corners rounded as the tank is.
        const glm::vec2 bodyCentre(0.0f, (top + bottom) * 0.5f);
        const float body = roundedBox(p - bodyCentre, glm::vec2(width, (top - bottom) * 0.5f), footRadius);
        const float bodyCover = pixelCover(body, pixel);
        if (bodyCover > 0.0f) {
            const float edge = pixelCover(body + 0.025f, pixel);
            Color wall = paintOver(style.wallColor, style.patternColor, patternInk(style, p, pixel));
            // Light from the upper left across the curved face.
            const float shade = 0.82f + 0.18f * std::cos((p.x / width) * 1.3f + 0.4f);
            wall = Color(wall.r * shade, wall.g * shade, wall.b * shade, 1.0f);
            wall = paintOver(outline.withAlpha(1.0f), wall, edge);
            c = paintOver(c.withAlpha(std::max(c.a, bodyCover)), wall, bodyCover);
            c.a = std::max(c.a, bodyCover);
        }
        // The rim band just below the top, and the rim's oval with the water inside.
        const float band = pixelCover(std::abs(p.y - (top - 0.06f)) - 0.05f, pixel) * pixelCover(body, pixel);
        c = paintOver(c, style.rimColor, band);
        const float rim = pixelCover(ellipse(p - glm::vec2(0.0f, top), rimAxes), pixel);
        c = paintOver(c.withAlpha(std::max(c.a, rim)), style.rimColor, rim);
        c.a = std::max(c.a, rim);
        const glm::vec2 waterAxes = rimAxes - glm::vec2(lip + 0.08f, 0.05f);
        const float inWater = ellipse(p - glm::vec2(0.0f, top - 0.01f), waterAxes);
        const float water = pixelCover(inWater, pixel);
        const float depth = std::clamp(-inWater / (waterAxes.y * 0.9f), 0.0f, 1.0f);
        const Color waterColor = engine::lerp(engine::lerp(style.floorColor, style.waterColor, 0.6f), style.deepColor, 0.55f * depth);
        c = paintOver(c, waterColor, water);
        // A glint on the water.
        const float glint = pixelCover(ellipse(p - glm::vec2(-0.32f, top + 0.03f), glm::vec2(0.16f, 0.03f)), pixel);
        return paintOver(c, Color::white(), 0.6f * glint * water);
    });
}

std::shared_ptr<engine::Mesh> roundedSurfaceMesh(const TankStyle& style) {
    const float half = TankRig::TANK_SIZE * 0.5f;
    const std::vector<glm::vec2> rim =
        engine::shapes::roundedRect(glm::vec2(TankRig::TANK_SIZE), std::clamp(style.cornerRadius, 0.02f, half), SURFACE_CORNER_STEPS);
    // Rings from the centre out to the outline, so the surface has inner vertices to bend the
    // light over as the grid's do.
    std::vector<glm::vec3> vertices{{0.0f, 0.0f, 0.0f}};
    for (int ring = 1; ring <= SURFACE_RINGS; ++ring) {
        const float t = static_cast<float>(ring) / SURFACE_RINGS;
        for (const glm::vec2& p : rim) vertices.emplace_back(p.x * t, 0.0f, p.y * t);
    }
    std::vector<glm::vec2> uvs;
    uvs.reserve(vertices.size());
    for (const glm::vec3& v : vertices) uvs.emplace_back(v.x / TankRig::TANK_SIZE + 0.5f, v.z / TankRig::TANK_SIZE + 0.5f);
    std::vector<std::uint32_t> triangles;
    const auto n = static_cast<std::uint32_t>(rim.size());
    auto face = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Facing up: the same turn as the grid's cells.
        const glm::vec3 up = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (up.y >= 0.0f) triangles.insert(triangles.end(), {a, b, c});
        else triangles.insert(triangles.end(), {a, c, b});
    };
    for (std::uint32_t i = 0; i < n; ++i) face(0, 1 + i, 1 + (i + 1) % n);
    for (std::uint32_t ring = 1; ring < SURFACE_RINGS; ++ring) {
        const std::uint32_t inner = 1 + (ring - 1) * n, outer = 1 + ring * n;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t j = (i + 1) % n;
            face(inner + i, outer + i, outer + j);
            face(inner + i, outer + j, inner + j);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("Surface " + style.name);
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    mesh->setUVs(std::move(uvs));
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    mesh->recalculateTangents();
    return mesh;
}

std::vector<std::shared_ptr<BarrelData>> buildBarrels() {
    const std::vector<TankStyle>& styles = tankStyles();
    std::vector<std::shared_ptr<BarrelData>> barrels;
    for (std::size_t i = 0; i < styles.size() && i < TANK_KEYS.size(); ++i) {
        const TankStyle& style = styles[i];
        auto barrel = std::make_shared<BarrelData>(TANK_KEYS[i]);
        barrel->barrelName = style.name;
        barrel->barrelSprite = tankPicture(style, TANK_PICTURE_PIXELS);
        barrel->barrelGO = [style](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& body = buildTankBody(style, parent);
            body.addComponent<TankLiquidLook>(style);
            return body;
        };
        if (style.cornerRadius >= ROUND_SURFACE_FROM) barrel->surfaceMesh = roundedSurfaceMesh(style);
        barrel->barrelMaterials = tankBodyMaterials(style);
        barrel->isUnlocked = i == 0;
        barrels.push_back(std::move(barrel));
    }
    return barrels;
}
