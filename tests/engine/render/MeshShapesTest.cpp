// The mesh generators: faces point the way their normals do, normals point out of the shape,
// and an extruded outline's caps cover exactly its area, concave or not.
#include "engine/render/MeshShapes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <string>

using namespace engine;

namespace {

// Builds meshes with the shape generators and judges them by geometry alone, with no GL context. A
// table pairs a generator with a function giving the point its surface faces away from, and one
// loop checks vertex normals against that point and triangle winding against the normals. The
// remaining tests measure extruded outlines by their surface area and inspect the vertex order
// that lathe() and append() produce. They rely on triangles being stored as index triples per
// sub-mesh.
struct ShapeCase {
    std::string name;
    std::function<MeshData()> make;
    // The point the surface faces away from, for the vertex at `p` (the centre of a convex shape).
    std::function<glm::vec3(glm::vec3)> inside;
};

glm::vec3 origin(glm::vec3) { return glm::vec3(0.0f); }

// Overlapping triangles count twice, so a cap that spills over itself makes the sum too large.
float area(const MeshData& m) {
    float sum = 0.0f;
    for (const auto& tris : m.subMeshes)
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const glm::vec3 a = m.positions[tris[t]], b = m.positions[tris[t + 1]], c = m.positions[tris[t + 2]];
            sum += glm::length(glm::cross(b - a, c - a)) * 0.5f;
        }
    return sum;
}

} // namespace

TEST(MeshShapesTest, EveryShapeFacesOutwardAlongItsNormals) {
    // The capsule uses the nearest point on its axis between −0.5 and 0.5, the tori the nearest
    // point on their ring of radius 1, and the extrusion the middle of its height, 0.25, as it
    // starts at y = 0.
    const std::vector<ShapeCase> cases = {
        {"box", [] { return shapes::box({1.0f, 2.0f, 3.0f}); }, origin},
        {"sphere", [] { return shapes::sphere(0.5f, 16, 8); }, origin},
        {"capsule", [] { return shapes::capsule(0.3f, 1.0f, 16, 4); }, [](glm::vec3 p) { return glm::vec3(0, glm::clamp(p.y, -0.5f, 0.5f), 0); }},
        {"cylinder", [] { return shapes::cylinder(0.5f, 0.2f, 16); }, origin},
        {"torus", [] { return shapes::torus(1.0f, 0.2f, 24, 8); }, [](glm::vec3 p) { return glm::normalize(glm::vec3(p.x, 0, p.z)); }},
        {"handle", [] { return shapes::torus(1.0f, 0.2f, 24, 8, 180.0f); }, [](glm::vec3 p) { return glm::normalize(glm::vec3(p.x, 0, p.z)); }},
        {"extruded square", [] { return shapes::extrusion(shapes::roundedRect({1.0f, 1.0f}, 0.2f, 4), 0.5f); },
         [](glm::vec3) { return glm::vec3(0, 0.25f, 0); }},
    };
    for (const auto& c : cases) {
        const MeshData m = c.make();
        ASSERT_FALSE(m.subMeshes.empty()) << c.name;
        ASSERT_EQ(m.positions.size(), m.normals.size()) << c.name;
        int wrongFaces = 0, inwardNormals = 0;
        for (std::size_t i = 0; i < m.positions.size(); ++i)
            if (glm::dot(m.normals[i], m.positions[i] - c.inside(m.positions[i])) < -1e-4f) ++inwardNormals;
        for (const auto& tris : m.subMeshes)
            for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
                const glm::vec3 a = m.positions[tris[t]], b = m.positions[tris[t + 1]], cc = m.positions[tris[t + 2]];
                const glm::vec3 face = glm::cross(b - a, cc - a);
                // Collapsed triangles have no direction and are skipped. Summing three normals
                // keeps a single vertex of a curved surface from deciding.
                if (glm::dot(face, face) > 1e-12f && glm::dot(face, m.normals[tris[t]] + m.normals[tris[t + 1]] + m.normals[tris[t + 2]]) < 0.0f)
                    ++wrongFaces;
            }
        EXPECT_EQ(inwardNormals, 0) << c.name;
        EXPECT_EQ(wrongFaces, 0) << c.name;
    }
}

TEST(MeshShapesTest, ExtrusionCapsCoverTheOutlineConcaveOrReversed) {
    const std::vector<glm::vec2> lShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}; // area 3, perimeter 8
    std::vector<glm::vec2> clockwise(lShape.rbegin(), lShape.rend());
    for (const auto& outline : {lShape, clockwise}) {
        const MeshData m = shapes::extrusion(outline, 0.5f);
        // Two caps of area 3 and walls of 8 · 0.5 make 10.
        EXPECT_NEAR(area(m), 2 * 3.0f + 8 * 0.5f, 1e-4f);
    }
}

TEST(MeshShapesTest, LatheCreaseKeepsEachSidesNormalAndAppendPlacesParts) {
    // (1, 0) stands twice so that rows 1 and 2 share a place but not a normal, which makes a hard
    // edge.
    const glm::vec2 cup[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    const MeshData m = shapes::lathe(cup, 8);
    // Eight segments need nine columns, the last repeating the first to close the seam; row r
    // starts at r · 9.
    const std::size_t columns = 9;
    EXPECT_NEAR(m.normals[1 * columns].y, -1.0f, 1e-5f); // the base's rim faces down
    EXPECT_NEAR(m.normals[2 * columns].x, 1.0f, 1e-5f);  // the wall's foot faces out

    MeshData both;
    both.append(shapes::box(glm::vec3(1.0f)), 0);
    // The matrix maps x to 5 − x, so 0.5 becomes 4.5. A mirror image turns triangles inside out
    // unless append() reverses their order, which the last check tests.
    both.append(shapes::box(glm::vec3(1.0f)), 2, glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                                            glm::vec4(5, 0, 0, 1)));
    ASSERT_EQ(both.subMeshCount(), 3);
    EXPECT_TRUE(both.subMeshes[1].empty());
    EXPECT_EQ(both.subMeshes[2].front(), 24u); // the second box's vertices follow the first's
    EXPECT_NEAR(both.positions[24].x, 4.5f, 1e-5f); // the +x face's corner, mirrored
    // The mirrored copy still faces outward.
    const auto& t = both.subMeshes[2];
    const glm::vec3 a = both.positions[t[0]], b = both.positions[t[1]], c = both.positions[t[2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), both.normals[t[0]]), 0.0f);
}
