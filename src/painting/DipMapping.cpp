#include "painting/DipMapping.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <tuple>

namespace {

std::vector<bool> paintedVertices(const engine::MeshData& mesh, const std::vector<int>& painted) {
    std::vector<bool> used(mesh.positions.size(), false);
    for (int s : painted)
        if (s >= 0 && s < mesh.subMeshCount())
            for (std::uint32_t i : mesh.subMeshes[static_cast<std::size_t>(s)]) used[i] = true;
    return used;
}

// A point on the dip's axis has no direction of its own (a pole of a round object); it takes the
// mean direction of the points it shares triangles with, so the triangles around it open like a
// fan instead of collapsing onto the axis.
std::vector<glm::vec2> axisDirections(const engine::MeshData& mesh, const std::vector<glm::vec2>& offset, float onAxis) {
    std::vector<glm::vec2> direction(offset.size(), glm::vec2(0.0f));
    for (std::size_t i = 0; i < offset.size(); ++i)
        if (glm::length(offset[i]) > onAxis) direction[i] = glm::normalize(offset[i]);
    for (const auto& tris : mesh.subMeshes)
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = tris[t + static_cast<std::size_t>(k)];
                if (glm::length(offset[v]) > onAxis) continue;
                for (int o = 1; o < 3; ++o) {
                    const std::uint32_t w = tris[t + static_cast<std::size_t>((k + o) % 3)];
                    if (glm::length(offset[w]) > onAxis) direction[v] += glm::normalize(offset[w]);
                }
            }
    for (std::size_t i = 0; i < offset.size(); ++i)
        if (glm::length(offset[i]) <= onAxis && glm::length(direction[i]) > 0.0f) direction[i] = glm::normalize(direction[i]);
    return direction;
}

// How far the film travels to each painted point: along the surface from wherever it first
// touched. A point may take the film straight from the water, having wrapped r + h on the way
// (its `start`), or from a neighbour plus the edge between them; the least of these is the
// film's path. Points at one place (a seam, a crease, where parts meet) are one node, so the
// film crosses them. Unpainted points keep their start.
std::vector<float> filmTravel(const engine::MeshData& mesh, const std::vector<bool>& painted, const std::vector<glm::vec3>& at,
                              std::vector<float> start) {
    const std::size_t count = at.size();
    std::map<std::tuple<long, long, long>, std::size_t> nodeOf;
    std::vector<std::size_t> node(count, 0);
    std::vector<float> best;
    for (std::size_t i = 0; i < count; ++i) {
        if (!painted[i]) continue;
        const auto key = std::make_tuple(std::lround(at[i].x * 1e5f), std::lround(at[i].y * 1e5f), std::lround(at[i].z * 1e5f));
        auto [it, added] = nodeOf.emplace(key, best.size());
        if (added) best.push_back(start[i]);
        node[i] = it->second;
        best[it->second] = std::min(best[it->second], start[i]);
    }
    std::vector<std::vector<std::pair<std::size_t, float>>> edges(best.size());
    for (const auto& tris : mesh.subMeshes)
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = tris[t + static_cast<std::size_t>(k)], b = tris[t + static_cast<std::size_t>((k + 1) % 3)];
                if (!painted[a] || !painted[b] || node[a] == node[b]) continue;
                const float length = glm::distance(at[a], at[b]);
                edges[node[a]].emplace_back(node[b], length);
                edges[node[b]].emplace_back(node[a], length);
            }
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (std::size_t n = 0; n < best.size(); ++n) open.emplace(best[n], n);
    while (!open.empty()) {
        const auto [distance, n] = open.top();
        open.pop();
        if (distance > best[n]) continue;
        for (const auto& [m, length] : edges[n])
            if (distance + length < best[m]) {
                best[m] = distance + length;
                open.emplace(best[m], m);
            }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (painted[i]) start[i] = best[node[i]];
    return start;
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = cross2(b - a, p - a), d2 = cross2(c - b, p - b), d3 = cross2(a - c, p - c);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f, positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

} // namespace

void layOutDipUVs(engine::MeshData& mesh, const glm::vec3& dippingRotation, const std::vector<int>& paintedSubMeshes) {
    const std::size_t count = mesh.positions.size();
    mesh.uv.assign(count, glm::vec2(0.5f));
    const std::vector<bool> painted = paintedVertices(mesh, paintedSubMeshes);
    if (std::find(painted.begin(), painted.end(), true) == painted.end()) return;

    const glm::quat pose = engine::eulerToQuat(dippingRotation);
    std::vector<glm::vec3> dipped(count);
    for (std::size_t i = 0; i < count; ++i) dipped[i] = pose * mesh.positions[i];

    // The painted surface's footprint decides the axis (its middle) and the first touch (its lowest point).
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    float lowest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < count; ++i)
        if (painted[i]) {
            lo = glm::min(lo, glm::vec2(dipped[i].x, dipped[i].z));
            hi = glm::max(hi, glm::vec2(dipped[i].x, dipped[i].z));
            lowest = std::min(lowest, dipped[i].y);
        }
    const glm::vec2 axis = (lo + hi) * 0.5f;
    std::vector<glm::vec2> offset(count);
    for (std::size_t i = 0; i < count; ++i) offset[i] = glm::vec2(dipped[i].x, dipped[i].z) - axis;
    const float onAxis = 1e-4f * std::max(glm::length(hi - lo), 1e-3f);
    const std::vector<glm::vec2> direction = axisDirections(mesh, offset, onAxis);

    std::vector<float> wrapped(count);
    for (std::size_t i = 0; i < count; ++i) wrapped[i] = glm::length(offset[i]) + std::max(dipped[i].y - lowest, 0.0f);
    const std::vector<float> travel = filmTravel(mesh, painted, dipped, std::move(wrapped));

    std::vector<glm::vec2> film(count);
    float reach = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        film[i] = direction[i] * travel[i];
        if (painted[i]) reach = std::max(reach, travel[i]);
    }
    const float fit = reach > 0.0f ? DIP_FIELD_RADIUS / reach : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 uv = glm::vec2(0.5f) + film[i] * fit;
        // Unpainted parts can reach further than the fit; they show no dye, but stay on the field.
        mesh.uv[i] = glm::clamp(uv, glm::vec2(0.0f), glm::vec2(1.0f));
    }
}

std::shared_ptr<engine::Texture2D> bakeCoverageMask(const engine::MeshData& mesh, const std::vector<int>& paintedSubMeshes,
                                                    int side, std::string name) {
    auto mask = std::make_shared<engine::Texture2D>(side, side, engine::TextureFormat::RGBA8, std::move(name));
    // A texel is touched when the triangle comes within half a diagonal of its centre.
    const float reach = 0.70711f;
    const auto s = static_cast<float>(side);
    for (int sub : paintedSubMeshes) {
        if (sub < 0 || sub >= mesh.subMeshCount()) continue;
        const auto& tris = mesh.subMeshes[static_cast<std::size_t>(sub)];
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const glm::vec2 a = mesh.uv[tris[t]] * s, b = mesh.uv[tris[t + 1]] * s, c = mesh.uv[tris[t + 2]] * s;
            const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            const int x0 = std::max(static_cast<int>(std::floor(lo.x - reach)), 0);
            const int y0 = std::max(static_cast<int>(std::floor(lo.y - reach)), 0);
            const int x1 = std::min(static_cast<int>(std::ceil(hi.x + reach)), side - 1);
            const int y1 = std::min(static_cast<int>(std::ceil(hi.y + reach)), side - 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    if (insideTriangle(centre, a, b, c) || distanceToSegment(centre, a, b) <= reach ||
                        distanceToSegment(centre, b, c) <= reach || distanceToSegment(centre, c, a) <= reach)
                        mask->setPixel(x, y, engine::Color::white());
                }
        }
    }
    mask->apply();
    return mask;
}
