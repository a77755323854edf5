#pragma once
// MeshShapes — small procedural mesh generators and the buffer that assembles them.
//
//   MeshData mug;
//   mug.append(shapes::lathe(wallProfile, 48), 0);                          // sub-mesh 0
//   mug.append(shapes::torus(0.3f, 0.06f, 24, 12, 200.0f), 1, placement);   // sub-mesh 1, moved
//   auto mesh = mug.toMesh("Mug");
//
// Every generator gives outward normals (a surface seen from its front is lit) and leaves the
// texture coordinates zero: what a texture means on a shape is the caller's business (the game
// lays them out as its dip sees the object). Shapes are centred on the origin unless said
// otherwise; sizes are object units.
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Vertices with normals and texture coordinates, and triangle lists per sub-mesh.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::vector<std::uint32_t>> subMeshes;

    // Adds `part` (all its sub-meshes merged) to sub-mesh `subMesh`, moved by `placement`.
    // Normals follow the placement (a mirroring placement flips them back outward).
    void append(const MeshData& part, int subMesh = 0, const glm::mat4& placement = glm::mat4(1.0f));
    int subMeshCount() const { return static_cast<int>(subMeshes.size()); }

    // A GPU mesh with bounds and tangents.
    std::shared_ptr<Mesh> toMesh(std::string name) const;
};

namespace shapes {

// A surface of revolution about the y axis. `profile` holds (radius, height) points in order;
// the surface faces to the right of the direction of travel in the (radius, height) plane, so a
// profile going up at a positive radius faces outward and one coming down faces the axis. A
// point repeated is a crease (each side keeps its own normal). `sweepDegrees` < 360 leaves the
// surface open.
MeshData lathe(std::span<const glm::vec2> profile, int segments, float sweepDegrees = 360.0f);
// A box of the given size.
MeshData box(const glm::vec3& size);
// A UV sphere.
MeshData sphere(float radius, int segments, int rings);
// A ring in the xz plane: `major` radius to the tube's centre, `minor` the tube's radius;
// `arcDegrees` < 360 gives an open arc starting on +x (a handle), its ends capped.
MeshData torus(float major, float minor, int segments, int sides, float arcDegrees = 360.0f);
// A cylinder of `length` along y capped by hemispheres of `radius`.
MeshData capsule(float radius, float length, int segments, int rings);
// A closed cylinder along y (a wheel, a button), flat caps with hard edges.
MeshData cylinder(float radius, float height, int segments);
// A flat polygon (the xz-plane outline, counter-clockwise seen from +y) raised from y = 0 to
// y = `height`, with flat caps and hard side edges. The outline must be simple (not crossing
// itself); concave outlines are fine.
MeshData extrusion(std::span<const glm::vec2> outline, float height);

// ---- outlines for extrusion ----
// A rectangle of size (x, z) with corners of radius `radius`, `cornerSteps` points per corner.
std::vector<glm::vec2> roundedRect(glm::vec2 size, float radius, int cornerSteps);
// An ellipse of radii (x, z) centred at `centre`.
std::vector<glm::vec2> ellipse(glm::vec2 radii, int points, glm::vec2 centre = glm::vec2(0.0f));

} // namespace shapes
} // namespace engine
