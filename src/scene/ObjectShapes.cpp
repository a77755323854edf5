// The twelve objects' shapes. Each is built upright, the side that shows (and is painted) up:
// the dip rolls it over so that side goes into the film first.
#include "scene/PaintableObjects.h"

#include "engine/core/Transform.h"
#include "painting/DipMapping.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using engine::MeshData;
using glm::vec2;
using glm::vec3;
namespace sh = engine::shapes;

constexpr int ROUND = 48; // segments around a lathed object: smooth at the showcase's distance

engine::Color rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

glm::mat4 at(vec3 position, vec3 eulerDegrees = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::eulerToQuat(eulerDegrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Corner cutting: each pass replaces every corner of a closed outline by two points a quarter
// along its edges, which rounds a hand-placed outline into a smooth one.
std::vector<vec2> smoothOutline(std::vector<vec2> outline, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<vec2> next;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            next.push_back(glm::mix(a, b, 0.25f));
            next.push_back(glm::mix(a, b, 0.75f));
        }
        outline = std::move(next);
    }
    return outline;
}

// A half-ring handle on the +x side of an object, standing in the xy plane.
MeshData handle(float radius, float thickness, float arcDegrees) {
    MeshData part;
    // The torus sweeps from +x towards +z: turned back by half its arc, it bulges out along +x.
    part.append(sh::torus(radius, thickness, 24, 12, arcDegrees), 0, at(vec3(0.0f), {0.0f, arcDegrees * 0.5f, 0.0f}));
    MeshData upright;
    upright.append(part, 0, at(vec3(0.0f), {-90.0f, 0.0f, 0.0f}));
    return upright;
}

PaintableShape mug() {
    PaintableShape s{"mug", {}, {{"MugBody_Paint", rgb(0xF4F1EA)}, {"MugInside", rgb(0xFFFFFF)}, {"MugHandle", rgb(0xF4F1EA)}}};
    const vec2 wall[] = {{0.37f, 0.02f}, {0.39f, 0.30f}, {0.41f, 0.62f}, {0.42f, 0.90f}};
    const vec2 inside[] = {{0.42f, 0.90f}, {0.42f, 0.90f}, {0.36f, 0.90f}, {0.36f, 0.90f}, {0.34f, 0.40f},
                           {0.32f, 0.10f}, {0.32f, 0.10f}, {0.0f, 0.10f}};
    // A foot ring round a shallow recess: upside down in the dip, the base reads as a mug's.
    const vec2 base[] = {{0.0f, 0.035f}, {0.29f, 0.035f}, {0.29f, 0.035f}, {0.31f, 0.0f},
                         {0.31f, 0.0f},  {0.35f, 0.0f},   {0.37f, 0.02f}};
    s.mesh.append(sh::lathe(wall, ROUND), 0);
    s.mesh.append(sh::lathe(inside, ROUND), 1);
    s.mesh.append(sh::lathe(base, ROUND), 1);
    s.mesh.append(handle(0.22f, 0.05f, 200.0f), 2, at({0.39f, 0.47f, 0.0f}));
    return s;
}

PaintableShape vase() {
    PaintableShape s{"vase", {}, {{"VaseBody_Paint", rgb(0xEDE7DC)}, {"VaseLip", rgb(0x3A3F58)}}};
    const vec2 body[] = {{0.24f, 0.02f}, {0.34f, 0.16f}, {0.40f, 0.36f}, {0.38f, 0.56f}, {0.28f, 0.78f},
                         {0.17f, 0.96f}, {0.15f, 1.10f}, {0.20f, 1.22f}};
    const vec2 lip[] = {{0.20f, 1.22f}, {0.20f, 1.22f}, {0.16f, 1.23f}, {0.16f, 1.23f}, {0.12f, 1.05f}, {0.0f, 1.0f}};
    const vec2 base[] = {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.24f, 0.02f}};
    s.mesh.append(sh::lathe(body, ROUND), 0);
    s.mesh.append(sh::lathe(lip, ROUND), 1);
    s.mesh.append(sh::lathe(base, ROUND), 1);
    return s;
}

PaintableShape duck() {
    PaintableShape s{"duck", {}, {{"DuckBody_Paint", rgb(0xFFE066)}, {"DuckBeak", rgb(0xFF8C42)}, {"DuckEye", rgb(0x222222)}}};
    s.mesh.append(sh::sphere(1.0f, ROUND, 24), 0, at({-0.05f, 0.34f, 0.0f}, {0.0f, 0.0f, -8.0f}, {0.52f, 0.34f, 0.40f}));
    s.mesh.append(sh::sphere(1.0f, 12, 8), 0, at({-0.52f, 0.50f, 0.0f}, {0.0f, 0.0f, 35.0f}, {0.14f, 0.07f, 0.12f})); // tail
    s.mesh.append(sh::sphere(0.24f, ROUND, 24), 0, at({0.28f, 0.82f, 0.0f}));
    s.mesh.append(sh::sphere(1.0f, 24, 12), 1, at({0.52f, 0.77f, 0.0f}, {0.0f, 0.0f, -10.0f}, {0.15f, 0.045f, 0.11f}));
    for (float z : {-0.13f, 0.13f}) s.mesh.append(sh::sphere(0.04f, 12, 8), 2, at({0.45f, 0.90f, z}));
    return s;
}

PaintableShape helmet() {
    PaintableShape s{"helmet", {}, {{"HelmetShell_Paint", rgb(0xF2F2F2)}, {"HelmetInside", rgb(0x2E2E38)},
                                    {"HelmetVisor", rgb(0x3B6EA8)}}};
    std::vector<vec2> dome, inner;
    for (int i = 0; i <= 16; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 16.0f;
        dome.emplace_back(i == 16 ? 0.0f : 0.52f * std::cos(a), 0.05f + 0.50f * std::sin(a));
    }
    for (int i = 16; i >= 0; --i) { // the inside faces the axis: from the pole down to the rim
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 16.0f;
        inner.emplace_back(i == 16 ? 0.0f : 0.47f * std::cos(a), 0.05f + 0.45f * std::sin(a));
    }
    s.mesh.append(sh::lathe(dome, ROUND), 0);
    s.mesh.append(sh::lathe(inner, ROUND), 1);
    s.mesh.append(sh::torus(0.495f, 0.035f, ROUND, 12), 1, at({0.0f, 0.05f, 0.0f}));
    MeshData visor;
    const vec2 visorProfile[] = {{0.54f, 0.02f}, {0.56f, 0.14f}, {0.55f, 0.30f}};
    visor.append(sh::lathe(visorProfile, 24, 110.0f), 0, at(vec3(0.0f), {0.0f, -55.0f, 0.0f}));
    s.mesh.append(visor, 2, at(vec3(0.0f), {0.0f, 90.0f, 0.0f}));
    return s;
}

PaintableShape sneaker() {
    PaintableShape s{"sneaker", {}, {{"SneakerUpper_Paint", rgb(0xF7F7F7)}, {"SneakerSole", rgb(0xFFFFFF)},
                                     {"SneakerLace", rgb(0xE9E4D8)}, {"SneakerLining", rgb(0x3A3F58)}}};
    std::vector<vec2> foot = smoothOutline({{0.58f, 0.0f}, {0.50f, 0.19f}, {0.15f, 0.22f}, {-0.22f, 0.18f}, {-0.52f, 0.16f},
                                            {-0.60f, 0.0f}, {-0.52f, -0.16f}, {-0.22f, -0.17f}, {0.15f, -0.21f}, {0.50f, -0.18f}},
                                           3);
    s.mesh.append(sh::extrusion(foot, 0.09f), 1);
    MeshData dome;
    std::vector<vec2> half;
    for (int i = 0; i <= 14; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 14.0f;
        half.emplace_back(i == 14 ? 0.0f : std::cos(a), std::sin(a));
    }
    dome.append(sh::lathe(half, ROUND), 0);
    // A low toe box in front of a taller quarter that rises to the collar at the heel.
    s.mesh.append(dome, 0, at({0.22f, 0.09f, 0.0f}, vec3(0.0f), {0.36f, 0.19f, 0.195f}));
    s.mesh.append(dome, 0, at({-0.20f, 0.09f, 0.0f}, {0.0f, 0.0f, 6.0f}, {0.38f, 0.34f, 0.20f}));
    // The opening the foot goes in, and the laces across the instep.
    s.mesh.append(sh::cylinder(1.0f, 0.02f, 32), 3, at({-0.30f, 0.40f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.15f, 1.0f, 0.12f}));
    for (int i = 0; i < 4; ++i) {
        const float x = 0.14f - 0.075f * static_cast<float>(i);
        s.mesh.append(sh::box({0.03f, 0.025f, 0.24f}), 2, at({x, 0.28f + 0.022f * static_cast<float>(i), 0.0f}, {0.0f, 0.0f, -28.0f}));
    }
    return s;
}

PaintableShape guitar() {
    PaintableShape s{"guitar", {}, {{"GuitarBody_Paint", rgb(0xE8C39E)}, {"GuitarNeck", rgb(0x6B4226)},
                                    {"GuitarHole", rgb(0x2A1A10)}, {"GuitarString", rgb(0xDADADA)}}};
    // The body's half-width along its length: a lower bout, a waist and an upper bout.
    std::vector<vec2> outline;
    const int steps = 40;
    // Two bouts, each half an ellipse along the body: the ends come out round, the waist where they meet.
    auto halfWidth = [](float t) {
        auto bout = [t](float centre, float halfLength, float radius) {
            const float u = (t - centre) / halfLength;
            return std::abs(u) < 1.0f ? radius * std::sqrt(1.0f - u * u) : 0.0f;
        };
        return std::max(bout(0.30f, 0.30f, 0.30f), bout(0.77f, 0.23f, 0.23f));
    };
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        outline.emplace_back(-0.52f + 0.94f * t, halfWidth(t));
    }
    for (int i = steps - 1; i > 0; --i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        outline.emplace_back(-0.52f + 0.94f * t, -halfWidth(t));
    }
    s.mesh.append(sh::extrusion(outline, 0.12f), 0);
    s.mesh.append(sh::box({0.62f, 0.04f, 0.08f}), 1, at({0.72f, 0.10f, 0.0f}));
    s.mesh.append(sh::box({0.16f, 0.035f, 0.12f}), 1, at({1.10f, 0.10f, 0.0f}));
    s.mesh.append(sh::box({0.05f, 0.02f, 0.20f}), 1, at({-0.30f, 0.13f, 0.0f})); // bridge
    s.mesh.append(sh::cylinder(0.085f, 0.006f, 32), 2, at({0.12f, 0.121f, 0.0f}));
    for (int i = 0; i < 6; ++i)
        s.mesh.append(sh::box({1.36f, 0.006f, 0.006f}), 3, at({0.40f, 0.135f, -0.04f + 0.016f * static_cast<float>(i)}));
    return s;
}

PaintableShape skateboard() {
    PaintableShape s{"skateboard", {}, {{"SkateDeck_Paint", rgb(0xF0E2C8)}, {"SkateTruck", rgb(0x9AA0A8)},
                                        {"SkateWheel", rgb(0xF4D35E)}}};
    s.mesh.append(sh::extrusion(sh::roundedRect({1.40f, 0.38f}, 0.18f, 10), 0.05f), 0, at({0.0f, 0.16f, 0.0f}));
    for (float x : {-0.46f, 0.46f}) {
        s.mesh.append(sh::box({0.10f, 0.06f, 0.30f}), 1, at({x, 0.12f, 0.0f}));
        for (float z : {-0.16f, 0.16f}) s.mesh.append(sh::cylinder(0.065f, 0.06f, 24), 2, at({x, 0.065f, z}, {90.0f, 0.0f, 0.0f}));
    }
    return s;
}

PaintableShape bottle() {
    PaintableShape s{"bottle", {}, {{"BottleBody_Paint", rgb(0xE6EEF2)}, {"BottleCap", rgb(0x2F6690)}}};
    const vec2 body[] = {{0.22f, 0.02f}, {0.24f, 0.10f}, {0.24f, 0.62f}, {0.20f, 0.78f}, {0.10f, 0.92f},
                         {0.085f, 1.02f}, {0.085f, 1.06f}};
    const vec2 base[] = {{0.0f, 0.0f}, {0.20f, 0.0f}, {0.22f, 0.02f}};
    s.mesh.append(sh::lathe(body, ROUND), 0);
    s.mesh.append(sh::lathe(base, ROUND), 1);
    s.mesh.append(sh::cylinder(0.10f, 0.12f, ROUND), 1, at({0.0f, 1.10f, 0.0f}));
    return s;
}

PaintableShape bowl() {
    PaintableShape s{"bowl", {}, {{"BowlOutside_Paint", rgb(0xF5EFE6)}, {"BowlInside", rgb(0xFFFFFF)}}};
    std::vector<vec2> outside, inside;
    for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12.0f;
        outside.emplace_back(0.24f + 0.34f * std::sin(t * glm::half_pi<float>()), 0.04f + 0.34f * (1.0f - std::cos(t * glm::half_pi<float>())) + 0.02f * t);
    }
    inside.push_back(outside.back());
    inside.push_back(outside.back());
    inside.emplace_back(0.54f, 0.40f);
    inside.emplace_back(0.54f, 0.40f);
    for (int i = 12; i >= 0; --i) {
        const float t = static_cast<float>(i) / 12.0f;
        inside.emplace_back(0.54f * std::sin(t * glm::half_pi<float>()), 0.08f + 0.32f * (1.0f - std::cos(t * glm::half_pi<float>())));
    }
    const vec2 foot[] = {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.24f, 0.04f}};
    s.mesh.append(sh::lathe(outside, ROUND), 0);
    s.mesh.append(sh::lathe(inside, ROUND), 1);
    s.mesh.append(sh::lathe(foot, ROUND), 1);
    return s;
}

PaintableShape egg() {
    PaintableShape s{"egg", {}, {{"EggShell_Paint", rgb(0xFBF3E4)}, {"EggStand", rgb(0xC9A26B)}}};
    std::vector<vec2> profile;
    const int rings = 32;
    for (int i = 0; i <= rings; ++i) {
        const float phi = glm::pi<float>() * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        // Narrower towards the top: the radius shrinks with height.
        const float y = std::sin(phi);
        const float r = (i == 0 || i == rings) ? 0.0f : std::cos(phi) * (1.0f - 0.16f * y);
        profile.emplace_back(0.36f * r, 0.55f + 0.50f * y);
    }
    s.mesh.append(sh::lathe(profile, ROUND), 0);
    const vec2 cup[] = {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.22f, 0.0f}, {0.22f, 0.05f}, {0.22f, 0.05f},
                        {0.14f, 0.08f}, {0.20f, 0.16f}, {0.29f, 0.22f}, {0.29f, 0.22f}, {0.24f, 0.21f}, {0.0f, 0.15f}};
    s.mesh.append(sh::lathe(cup, ROUND), 1);
    return s;
}

PaintableShape controller() {
    PaintableShape s{"controller", {}, {{"ControllerBody_Paint", rgb(0xE4E6EB)}, {"ControllerButton", rgb(0xE85D75)},
                                        {"ControllerPad", rgb(0x30343F)}}};
    const std::vector<vec2> hand = {{0.0f, 0.24f},   {0.30f, 0.26f},  {0.50f, 0.22f},  {0.62f, 0.06f},
                                    {0.66f, -0.16f}, {0.60f, -0.34f}, {0.48f, -0.40f}, {0.36f, -0.32f},
                                    {0.24f, -0.16f}, {0.0f, -0.14f},  {-0.24f, -0.16f}, {-0.36f, -0.32f},
                                    {-0.48f, -0.40f}, {-0.60f, -0.34f}, {-0.66f, -0.16f}, {-0.62f, 0.06f},
                                    {-0.50f, 0.22f}, {-0.30f, 0.26f}};
    s.mesh.append(sh::extrusion(smoothOutline(hand, 3), 0.16f), 0);
    const vec2 buttons[] = {{0.42f, 0.12f}, {0.42f, -0.04f}, {0.34f, 0.04f}, {0.50f, 0.04f}};
    for (vec2 b : buttons) s.mesh.append(sh::cylinder(0.04f, 0.04f, 20), 1, at({b.x, 0.17f, b.y}));
    s.mesh.append(sh::box({0.18f, 0.04f, 0.06f}), 2, at({-0.42f, 0.17f, 0.04f}));
    s.mesh.append(sh::box({0.06f, 0.04f, 0.18f}), 2, at({-0.42f, 0.17f, 0.04f}));
    for (float x : {-0.17f, 0.17f}) s.mesh.append(sh::cylinder(0.06f, 0.06f, 24), 2, at({x, 0.18f, -0.16f}));
    return s;
}

// A teapot's spout: a tube rising from low on the body's +x side and curving up and out along a
// cubic Bézier in the xy plane, tapering to a rolled lip with an opening. It is lathed straight
// up y, one unit of height per unit of the curve's parameter, and bent onto the curve ring by
// ring; a bend keeps each triangle's turn, so the lathe's outward faces stay outward.
MeshData spout() {
    const vec3 p0{0.40f, 0.22f, 0.0f}, p1{0.66f, 0.24f, 0.0f}, p2{0.72f, 0.44f, 0.0f}, p3{0.86f, 0.58f, 0.0f};
    // (radius, parameter): the root buried in the body, the taper, the lip, then down the inside.
    const vec2 profile[] = {{0.115f, 0.0f},  {0.100f, 0.25f}, {0.082f, 0.55f}, {0.066f, 0.85f}, {0.062f, 0.98f},
                            {0.070f, 1.02f}, {0.063f, 1.06f}, {0.048f, 1.05f}, {0.044f, 0.95f}, {0.0f, 0.90f}};
    auto point = [&](float t) {
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    };
    auto tangent = [&](float t) {
        const float u = 1.0f - t;
        return glm::normalize(3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2));
    };
    const float tipLength = glm::length(p3 - p2); // what a unit of parameter past the tip stands for
    MeshData m = sh::lathe(profile, 28);
    const vec3 binormal{0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const vec3 local = m.positions[i], n = m.normals[i];
        const float t = std::min(local.y, 1.0f);
        const vec3 along = tangent(t), across = glm::cross(along, binormal);
        const vec3 centre = point(t) + along * (std::max(local.y - 1.0f, 0.0f) * tipLength);
        m.positions[i] = centre + across * local.x + binormal * local.z;
        m.normals[i] = glm::normalize(across * n.x + along * n.y + binormal * n.z);
    }
    return m;
}

PaintableShape teapot() {
    PaintableShape s{"teapot", {}, {{"TeapotBody_Paint", rgb(0xF3F0EA)}, {"TeapotLid", rgb(0x5C7C6F)},
                                    {"TeapotSpout", rgb(0xF3F0EA)}}};
    std::vector<vec2> body;
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f; // from the foot to the shoulder
        const float a = glm::pi<float>() * (t * 0.85f - 0.5f);
        body.emplace_back(0.26f + 0.26f * std::cos(a) - 0.02f * t, 0.33f + 0.33f * std::sin(a));
    }
    body.front() = {0.30f, 0.02f};
    const vec2 lid[] = {{0.27f, 0.60f}, {0.27f, 0.63f}, {0.20f, 0.72f}, {0.08f, 0.76f}, {0.0f, 0.77f}};
    const vec2 base[] = {{0.0f, 0.0f}, {0.28f, 0.0f}, {0.30f, 0.02f}};
    s.mesh.append(sh::lathe(body, ROUND), 0);
    s.mesh.append(sh::lathe(lid, ROUND), 1);
    s.mesh.append(sh::lathe(base, ROUND), 1);
    s.mesh.append(sh::sphere(0.06f, 20, 10), 1, at({0.0f, 0.80f, 0.0f}));
    s.mesh.append(spout(), 2);
    s.mesh.append(handle(0.20f, 0.045f, 190.0f), 2, at({-0.50f, 0.36f, 0.0f}, {0.0f, 180.0f, 0.0f}));
    return s;
}

std::vector<PaintableShape> buildShapes() {
    std::vector<PaintableShape> all = {mug(),    vase(),       duck(),   helmet(), sneaker(),    guitar(),
                                       skateboard(), bottle(), bowl(),   egg(),    controller(), teapot()};
    for (auto& shape : all) layOutDipUVs(shape.mesh, shape.dippingRotation, shape.paintedSubMeshes());
    return all;
}

} // namespace

const std::vector<PaintableShape>& paintableShapes() {
    static const std::vector<PaintableShape> shapes = buildShapes();
    return shapes;
}
