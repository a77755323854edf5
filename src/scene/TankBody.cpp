#include "scene/TankBody.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "scene/TankRig.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kCornerSteps = 12;
constexpr float kBaseHeight = 0.12f; // the wall goes this far below the floor: the tank's foot
// A corner never quite sharp: a zero radius would stack each corner's points on one spot.
constexpr float kSmallestCorner = 0.02f;

// A closed outline at height y: its points and their outward normals in the x-z plane.
struct Loop {
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> normals;
    std::vector<float> along; // distance round the outline to each point, world units
};

Loop outline(float halfSize, float radius, float y) {
    radius = std::clamp(radius, kSmallestCorner, halfSize);
    const std::vector<glm::vec2> flat = engine::shapes::roundedRect(glm::vec2(2.0f * halfSize), radius, kCornerSteps);
    Loop loop;
    const std::size_t n = flat.size();
    float distance = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 before = flat[(i + n - 1) % n], after = flat[(i + 1) % n];
        glm::vec2 tangent = after - before;
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = after - flat[i];
        // The outline runs counter-clockwise seen from above, so outward is to its right.
        const glm::vec2 out = glm::normalize(glm::vec2(tangent.y, -tangent.x));
        if (i > 0) distance += glm::length(flat[i] - flat[i - 1]);
        loop.points.emplace_back(flat[i].x, y, flat[i].y);
        loop.normals.emplace_back(out.x, 0.0f, out.y);
        loop.along.push_back(distance);
    }
    return loop;
}

// Joins two loops of the same outline's points with a band of quads. Each side's normal comes
// from `normalOf` (its loop's outward normal → the band's normal there); u runs round the
// outline, v is each point's height (a wall) or `v0`/`v1` (a flat ring).
template <typename NormalOf>
void band(engine::MeshData& mesh, int part, const Loop& a, const Loop& b, NormalOf normalOf, bool flatRing) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const std::size_t n = a.points.size();
    // One seam column more than points, so u runs on past the outline's end instead of wrapping back.
    for (std::size_t i = 0; i <= n; ++i) {
        const std::size_t k = i % n;
        const float u = i == n ? a.along.back() + glm::length(a.points[0] - a.points[n - 1]) : a.along[k];
        for (const Loop* loop : {&a, &b}) {
            mesh.positions.push_back(loop->points[k]);
            mesh.normals.push_back(normalOf(loop->normals[k]));
            mesh.uv.emplace_back(u, flatRing ? (loop == &a ? 0.0f : 1.0f) : loop->points[k].y);
        }
    }
    auto& tris = mesh.subMeshes[static_cast<std::size_t>(part)];
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t a0 = first + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
        tris.insert(tris.end(), {a0, b0, b1, a0, b1, a1});
    }
}

std::shared_ptr<engine::Material> wallMaterial(const char* name, const engine::Color& color, const engine::Color& print,
                                               TankPattern pattern, float scale) {
    auto m = std::make_shared<engine::Material>(engine::Shader::find("Pourtide/TankWall"), name);
    m->setColor(color);
    m->setColor("_PatternColor", print);
    m->setVector("_Pattern", {static_cast<float>(pattern), scale, 0.0f, 0.0f});
    return m;
}

} // namespace

engine::MeshData tankBodyMesh(const TankStyle& style) {
    const float half = TankRig::TANK_SIZE * 0.5f;
    const float r = style.cornerRadius;
    const float wall = std::max(style.wallThickness, 0.01f);
    const float lip = std::max(style.lipWidth, 0.0f);
    const float top = style.rimHeight;
    const float lipBottom = top - std::min(0.08f, style.rimHeight * 0.5f);
    const float bottom = -style.depth - kBaseHeight;

    engine::MeshData mesh;
    mesh.subMeshes.resize(TANK_PART_COUNT);
    auto outward = [](const glm::vec3& n) { return n; };
    auto inward = [](const glm::vec3& n) { return -n; };
    auto up = [](const glm::vec3&) { return glm::vec3(0.0f, 1.0f, 0.0f); };
    auto down = [](const glm::vec3&) { return glm::vec3(0.0f, -1.0f, 0.0f); };

    // Offsetting a rounded square by d is the rounded square d larger with corners d rounder.
    const float outer = half + wall, rimEdge = outer + lip;
    band(mesh, TANK_LINING, outline(half, r, -style.depth), outline(half, r, top), inward, false);
    band(mesh, TANK_RIM, outline(half, r, top), outline(rimEdge, r + wall + lip, top), up, true);
    band(mesh, TANK_RIM, outline(rimEdge, r + wall + lip, top), outline(rimEdge, r + wall + lip, lipBottom), outward, false);
    band(mesh, TANK_RIM, outline(rimEdge, r + wall + lip, lipBottom), outline(outer, r + wall, lipBottom), down, true);
    band(mesh, TANK_OUTER_WALL, outline(outer, r + wall, lipBottom), outline(outer, r + wall, bottom), outward, false);
    return mesh;
}

engine::GameObject& buildTankBody(const TankStyle& style, engine::Transform* parent) {
    engine::GameObject& body = engine::GameObject::create("TankBody", parent);
    body.addComponent<engine::MeshFilter>();
    body.addComponent<engine::MeshRenderer>();
    restyleTankBody(body, style);
    return body;
}

void restyleTankBody(engine::GameObject& body, const TankStyle& style) {
    if (auto* filter = body.getComponent<engine::MeshFilter>()) filter->setMesh(tankBodyMesh(style).toMesh("Tank " + style.name));
    if (auto* renderer = body.getComponent<engine::MeshRenderer>()) renderer->setSharedMaterials(tankBodyMaterials(style));
}

std::vector<std::shared_ptr<engine::Material>> tankBodyMaterials(const TankStyle& style) {
    std::vector<std::shared_ptr<engine::Material>> materials(TANK_PART_COUNT);
    materials[TANK_OUTER_WALL] = wallMaterial("TankWall", style.wallColor, style.patternColor, style.pattern, style.patternScale);
    materials[TANK_RIM] = wallMaterial("TankRim", style.rimColor, style.rimColor, TankPattern::Plain, 1.0f);
    materials[TANK_LINING] = wallMaterial("TankLining", style.liningColor, style.liningColor, TankPattern::Plain, 1.0f);
    return materials;
}

void styleTankSurface(engine::Material& surface, const TankStyle& style) {
    const float half = TankRig::TANK_SIZE * 0.5f;
    // The shader wants the absorption per unit of path, the logarithm taken once here.
    auto absorb = [](float kept) { return -std::log(std::clamp(kept, 0.001f, 1.0f)); };
    surface.setVector("_WaterAbsorb", {absorb(style.waterColor.r), absorb(style.waterColor.g), absorb(style.waterColor.b), 0.0f});
    surface.setColor("_DeepColor", style.deepColor);
    surface.setColor("_FloorColor", style.floorColor);
    surface.setColor("_FloorLineColor", style.floorLineColor);
    surface.setColor("_LiningColor", style.liningColor);
    surface.setColor("_SkyColor", engine::Color{0.88f, 0.94f, 1.0f, 1.0f});
    surface.setVector("_Shape", {half, std::clamp(style.cornerRadius, kSmallestCorner, half), style.depth, style.floorTile});
}
