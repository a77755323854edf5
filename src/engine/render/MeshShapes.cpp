// Index of this file (sections marked "// ---- name"):
//   building blocks   vertices, quads, winding, outline triangulation
//   mesh data         appending parts, making a GPU mesh
//   solids            lathe, box, sphere, torus, capsule, cylinder, extrusion
//   outlines          rounded rectangles and ellipses for extrusions

#include "engine/render/MeshShapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// ---- building blocks ------------------------------------------------------------------------

namespace {

using Index = std::uint32_t;

// The index the next added vertex will get, so callers read it before adding.
Index indexOf(const MeshData& m) { return static_cast<Index>(m.positions.size()); }

// Adds to all three arrays at once, which keeps them parallel; the texture coordinate is left at
// zero.
void addVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uv.emplace_back(0.0f);
}

// Generators emit triangles in any order; this turns each one so that its front
// (cross(b − a, c − a)) agrees with the normals its vertices carry, which ray casts and any
// later face culling rely on.
void orientTriangles(MeshData& m) {
    for (auto& tris : m.subMeshes)
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const glm::vec3 &a = m.positions[tris[t]], &b = m.positions[tris[t + 1]], &c = m.positions[tris[t + 2]];
            // Only the sign of the dot product matters, so the sum need not be normalised. Each
            // index must have both a position and a normal.
            const glm::vec3 n = m.normals[tris[t]] + m.normals[tris[t + 1]] + m.normals[tris[t + 2]];
            // Swapping two corners reverses the winding. A triangle without area gives 0 and is
            // left alone.
            if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(tris[t + 1], tris[t + 2]);
        }
}

MeshData single() {
    MeshData m;
    m.subMeshes.resize(1);
    return m;
}

// Split along the a–c diagonal. The corners must follow one another round the quad, in either
// direction, since orientTriangles() settles the winding later.
void quad(MeshData& m, Index a, Index b, Index c, Index d) { m.subMeshes[0].insert(m.subMeshes[0].end(), {a, b, c, a, c, d}); }

// The profile normal at point i: the right-hand normal of its segments, averaged; a segment of
// zero length (a repeated point) does not count, which is what makes a repeated point a crease.
glm::vec2 profileNormal(std::span<const glm::vec2> p, std::size_t i) {
    glm::vec2 sum(0.0f);
    auto side = [&](std::size_t from, std::size_t to) {
        // A segment going up, (0, 1), yields (1, 0), away from the axis. Profiles therefore run
        // from bottom to top to get outward normals.
        const glm::vec2 d = p[to] - p[from];
        if (glm::dot(d, d) > 1e-12f) sum += glm::normalize(glm::vec2(d.y, -d.x));
    };
    // In the cylinder's profile the first copy of the lower corner sees only the bottom segment
    // and gets (0, -1); the second sees only the wall and gets (1, 0).
    if (i > 0 && p[i - 1] != p[i]) side(i - 1, i);
    if (i + 1 < p.size() && p[i] != p[i + 1]) side(i, i + 1);
    // With no usable segment, or two that cancel out, there is nothing to normalise.
    return glm::dot(sum, sum) > 0.0f ? glm::normalize(sum) : glm::vec2(1.0f, 0.0f);
}

// Shoelace sum, positive for a counter-clockwise outline: the unit square gives 1, or -1 when
// reversed. The modulo supplies the closing edge.
float signedArea(std::span<const glm::vec2> outline) {
    float area = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Positive when b turns left from a, zero when they are parallel.
float cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Holds for a counter-clockwise triangle, where an inside point lies left of all three edges.
    // Points on the border count as inside.
    return cross2(b - a, p - a) >= 0.0f && cross2(c - b, p - b) >= 0.0f && cross2(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon: triangles as triples of outline indices.
std::vector<Index> triangulate(std::span<const glm::vec2> outline) {
    // The corners not yet cut off, in outline order. Each ear removes one, so a pentagon loses two
    // corners here and the last three form its third triangle.
    std::vector<Index> left(outline.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<Index>(i);
    std::vector<Index> out;
    std::size_t guard = 0;
    while (left.size() > 3 && guard < outline.size() * outline.size()) {
        ++guard;
        bool clipped = false;
        for (std::size_t k = 0; k < left.size(); ++k) {
            const Index ia = left[(k + left.size() - 1) % left.size()], ib = left[k], ic = left[(k + 1) % left.size()];
            const glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            // Straight corners, where the product is 0, are passed over too; cutting one would
            // give a triangle without area.
            if (cross2(b - a, c - b) <= 0.0f) continue; // reflex corner
            bool ear = true;
            // A remaining corner inside the candidate would be cut across by the new edge, so this
            // one cannot be clipped yet.
            for (Index other : left)
                if (other != ia && other != ib && other != ic && insideTriangle(outline[other], a, b, c)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        if (!clipped) break; // degenerate outline: what is left is fanned below
    }
    // Normally three corners are left and this adds the single last triangle; with fewer than
    // three it adds none.
    for (std::size_t k = 1; k + 1 < left.size(); ++k) out.insert(out.end(), {left[0], left[k], left[k + 1]});
    return out;
}

} // namespace

// ---- mesh data ------------------------------------------------------------------------------

void MeshData::append(const MeshData& part, int subMesh, const glm::mat4& placement) {
    // Taken before any vertex is added. Appending to 10 positions turns the part's index 2 into
    // 12.
    const Index base = indexOf(*this);
    const glm::mat3 linear(placement);
    // The inverse transpose keeps normals perpendicular to their surface when the placement scales
    // unevenly. It needs a placement that can be inverted, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        positions.push_back(glm::vec3(placement * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0.0f);
        // A missing normal stays zero, since normalising it would divide by zero.
        normals.push_back(glm::dot(n, n) > 0.0f ? glm::normalize(n) : n);
        uv.push_back(i < part.uv.size() ? part.uv[i] : glm::vec2(0.0f));
    }
    // subMesh must not be negative. All of the part's sub-meshes are merged into this one.
    if (subMeshes.size() <= static_cast<std::size_t>(subMesh)) subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    auto& tris = subMeshes[static_cast<std::size_t>(subMesh)];
    // A mirroring placement, such as a scale of (-1, 1, 1) with determinant -1, reverses the
    // winding. Swapping the last two corners keeps each front on the side of its normals.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    for (const auto& source : part.subMeshes)
        for (std::size_t t = 0; t + 2 < source.size(); t += 3) {
            tris.push_back(base + source[t]);
            tris.push_back(base + source[mirrored ? t + 2 : t + 1]);
            tris.push_back(base + source[mirrored ? t + 1 : t + 2]);
        }
}

std::shared_ptr<Mesh> MeshData::toMesh(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // The arrays are copied, so the same data can be appended to or made into another mesh
    // afterwards.
    mesh->setVertices(positions);
    mesh->setNormals(normals);
    mesh->setUVs(uv);
    mesh->setSubMeshCount(subMeshCount());
    for (int i = 0; i < subMeshCount(); ++i) mesh->setTriangles(subMeshes[static_cast<std::size_t>(i)], i);
    mesh->recalculateBounds();
    // Comes after the normals, UVs and triangles are set, because it reads all of them.
    mesh->recalculateTangents();
    return mesh;
}

namespace shapes {

// ---- solids ---------------------------------------------------------------------------------

MeshData lathe(std::span<const glm::vec2> profile, int segments, float sweepDegrees) {
    // Turns the profile about the y axis: x is the distance from the axis and y the height. Each
    // profile point becomes a row of vertices, and neighbouring rows are joined by a band of
    // quads.
    MeshData m = single();
    segments = std::max(segments, 3);
    // With 8 segments a row has 9 vertices, so row i, column j is vertex 9 * i + j and the quads
    // never need to wrap round. In a full turn the first and last columns share a place but remain
    // separate vertices.
    const auto columns = static_cast<Index>(segments + 1); // the seam is doubled
    const float sweep = glm::radians(sweepDegrees);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2 n = profileNormal(profile, i);
        for (Index j = 0; j < columns; ++j) {
            const float a = sweep * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            addVertex(m, {profile[i].x * c, profile[i].y, profile[i].x * s}, {n.x * c, n.y, n.x * s});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        // A repeated point gives two rows in the same place with different normals; a band between
        // them would have no area.
        if (profile[i] == profile[i + 1]) continue;
        const auto row = static_cast<Index>(i) * columns, next = row + columns;
        // Where a row lies on the axis its vertices coincide, so one triangle of each quad there
        // has no area.
        for (Index j = 0; j < static_cast<Index>(segments); ++j) quad(m, row + j, next + j, next + j + 1, row + j + 1);
    }
    orientTriangles(m);
    return m;
}

MeshData box(const glm::vec3& size) {
    MeshData m = single();
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Every face gets four vertices of its own, 24 in all, because corners shared between faces
    // could not carry flat normals.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const Index first = indexOf(m);
            // Multiplying by h scales each component by its own half size. For size (2, 4, 6), h
            // is (1, 2, 3) and the first corner of the +x face is (1, -1, -1) * h = (1, -2, -3).
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
                addVertex(m, (n + u * su + v * sv) * h, n);
            quad(m, first, first + 1, first + 2, first + 3);
        }
    orientTriangles(m);
    return m;
}

MeshData sphere(float radius, int segments, int rings) {
    // One ring would leave only the two poles, which enclose nothing.
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Latitude from -90 to 90 degrees: 4 rings give -90, -45, 0, 45 and 90. Going upward makes
        // the normals point outward.
        const float phi = glm::pi<float>() * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        // The poles are set to exactly 0, since the cosine of a rounded half pi is not quite zero
        // and would leave a tiny hole.
        profile.emplace_back(i == 0 || i == rings ? 0.0f : radius * std::cos(phi), radius * std::sin(phi));
    }
    return lathe(profile, segments);
}

MeshData torus(float major, float minor, int segments, int sides, float arcDegrees) {
    MeshData m = single();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const float arc = glm::radians(std::min(arcDegrees, 360.0f));
    // The first point of the tube's circle is repeated at the end, as with the seam in lathe().
    const auto ring = static_cast<Index>(sides + 1);
    // u goes round the main circle and v round the tube. The unit normal also leads from the
    // tube's centre to its surface: with major 3 and minor 1, u = v = 0 gives normal (1, 0, 0) and
    // point (4, 0, 0).
    auto tubePoint = [&](float u, float v, glm::vec3& normal) {
        normal = {std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
        return glm::vec3(std::cos(u) * major, 0.0f, std::sin(u) * major) + normal * minor;
    };
    for (int i = 0; i <= segments; ++i) {
        const float u = arc * static_cast<float>(i) / static_cast<float>(segments);
        for (Index j = 0; j < ring; ++j) {
            glm::vec3 n;
            const glm::vec3 p = tubePoint(u, glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides), n);
            addVertex(m, p, n);
        }
    }
    for (Index i = 0; i < static_cast<Index>(segments); ++i)
        for (Index j = 0; j < static_cast<Index>(sides); ++j)
            quad(m, i * ring + j, (i + 1) * ring + j, (i + 1) * ring + j + 1, i * ring + j + 1);
    // A partial arc leaves the tube open at both ends, so each is closed with a flat disc; a full
    // turn meets itself.
    if (arcDegrees < 360.0f)
        for (float u : {0.0f, arc}) {
            // The direction in which u grows. The disc at the start faces against it and the one
            // at the far end along it.
            const glm::vec3 tangent(-std::sin(u), 0.0f, std::cos(u));
            const glm::vec3 n = u == 0.0f ? -tangent : tangent;
            // The disc repeats the rim points because they need its flat normal, not the tube's.
            // They follow the centre directly, so rim point j is centre + 1 + j.
            const Index centre = indexOf(m);
            addVertex(m, {std::cos(u) * major, 0.0f, std::sin(u) * major}, n);
            for (Index j = 0; j < ring; ++j) {
                glm::vec3 unused;
                addVertex(m, tubePoint(u, glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides), unused), n);
            }
            for (Index j = 0; j < static_cast<Index>(sides); ++j)
                m.subMeshes[0].insert(m.subMeshes[0].end(), {centre, centre + 1 + j, centre + 2 + j});
        }
    orientTriangles(m);
    return m;
}

MeshData capsule(float radius, float length, int segments, int rings) {
    rings = std::max(rings, 2);
    // length is the distance between the centres of the caps, not the full height: radius 1 and
    // length 2 reach from -2 to 2.
    const float half = length * 0.5f;
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) { // bottom cap, from the pole to the equator
        const float phi = glm::half_pi<float>() * (static_cast<float>(i) / static_cast<float>(rings) - 1.0f);
        profile.emplace_back(i == 0 ? 0.0f : radius * std::cos(phi), -half + radius * std::sin(phi));
    }
    // Starts straight above the last point of the bottom cap, so lathe() makes the straight wall
    // from the band between them. With length 0 the two points coincide and no band is made.
    for (int i = 0; i <= rings; ++i) { // top cap, from the equator to the pole
        const float phi = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(i == rings ? 0.0f : radius * std::cos(phi), half + radius * std::sin(phi));
    }
    return lathe(profile, segments);
}

MeshData cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Starts and ends on the axis, which closes both ends with discs. Each rim point appears twice
    // so that disc and wall meet in a sharp edge.
    const glm::vec2 profile[] = {{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}};
    return lathe(profile, segments);
}

MeshData extrusion(std::span<const glm::vec2> outlineIn, float height) {
    MeshData m = single();
    std::vector<glm::vec2> outline(outlineIn.begin(), outlineIn.end());
    // No area to fill: the result has one empty sub-mesh and no vertices.
    if (outline.size() < 3) return m;
    // Both triangulate() and the side normals below expect counter-clockwise order, so callers may
    // pass either.
    if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    const std::vector<Index> cap = triangulate(outline);
    // Both caps use the same triangles. Outline y becomes z here, which makes counter-clockwise
    // triangles face down, so orientTriangles() turns those of the upper cap when height is
    // positive.
    for (float y : {0.0f, height}) {
        const Index first = indexOf(m);
        const glm::vec3 n(0.0f, y == 0.0f ? -1.0f : 1.0f, 0.0f);
        for (const glm::vec2& p : outline) addVertex(m, {p.x, y, p.y}, n);
        for (Index i : cap) m.subMeshes[0].push_back(first + i);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        if (glm::distance(a, b) < 1e-6f) continue; // a repeated point has no side
        const glm::vec2 d = glm::normalize(b - a);
        const glm::vec3 n(d.y, 0.0f, -d.x); // the outside of a counter-clockwise outline
        // Each side has four vertices of its own, so neighbouring sides meet in a hard edge even
        // on a rounded outline.
        const Index first = indexOf(m);
        addVertex(m, {a.x, 0.0f, a.y}, n);
        addVertex(m, {b.x, 0.0f, b.y}, n);
        addVertex(m, {b.x, height, b.y}, n);
        addVertex(m, {a.x, height, a.y}, n);
        quad(m, first, first + 1, first + 2, first + 3);
    }
    orientTriangles(m);
    return m;
}

// ---- outlines -------------------------------------------------------------------------------

std::vector<glm::vec2> roundedRect(glm::vec2 size, float radius, int cornerSteps) {
    const glm::vec2 h = size * 0.5f;
    // At most half the shorter side: a 4 by 2 rectangle with radius 5 gets 1. Neither size may be
    // negative, since std::clamp needs its lower bound to be no greater than the upper.
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    cornerSteps = std::max(cornerSteps, 1);
    // In the order of the quarter turns below, starting at the corner where x and y are both
    // positive; another order would make the outline cross itself.
    const glm::vec2 centres[4] = {{h.x - radius, h.y - radius}, {-h.x + radius, h.y - radius},
                                  {-h.x + radius, -h.y + radius}, {h.x - radius, -h.y + radius}};
    std::vector<glm::vec2> out;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= cornerSteps; ++i) {
            // Corner 1 with 4 steps covers 90 to 180 degrees in steps of 22.5. Both ends are
            // included, so the straight sides are simply the gaps between one arc's last point and
            // the next one's first.
            const float a = glm::half_pi<float>() * (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(cornerSteps));
            out.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    return out;
}

std::vector<glm::vec2> ellipse(glm::vec2 radii, int points, glm::vec2 centre) {
    std::vector<glm::vec2> out;
    points = std::max(points, 3);
    // Stops short of the full turn, because extrusion() joins the last point to the first itself:
    // 4 points lie at 0, 90, 180 and 270 degrees.
    for (int i = 0; i < points; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        out.push_back(centre + radii * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

} // namespace shapes
} // namespace engine
