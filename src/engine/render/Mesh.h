#pragma once
// Mesh — vertices with normals, tangents and texture coordinates, and triangle lists (sub-meshes,
// one per material of the renderer that draws it).
//
//   auto mesh = std::make_shared<Mesh>("Grid");
//   mesh->setVertices(std::move(positions));
//   mesh->setUVs(std::move(uvs));
//   mesh->setTriangles(std::move(indices));      // sub-mesh 0
//   mesh->recalculateBounds(); mesh->recalculateNormals(); mesh->recalculateTangents();
//
// Attributes are parallel arrays; the ones not set are filled in with zeros when the mesh goes to
// the GPU (on its first draw after a change). A triangle's front is where the normal
// cross(b − a, c − a) points.
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string name = {});
    ~Mesh() override;

    // Forgets every attribute and triangle.
    void clear();

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    void setVertices(std::vector<glm::vec3> vertices);
    const std::vector<glm::vec3>& normals() const { return normals_; }
    void setNormals(std::vector<glm::vec3> normals);
    // xyz the tangent, w the sign of the bitangent (±1).
    const std::vector<glm::vec4>& tangents() const { return tangents_; }
    void setTangents(std::vector<glm::vec4> tangents);
    // The first texture-coordinate channel.
    const std::vector<glm::vec2>& uv() const { return uv_; }
    void setUVs(std::vector<glm::vec2> uv);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void setSubMeshCount(int count);
    // Three indices per triangle. Setting a sub-mesh past the count adds sub-meshes.
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    void setTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Area-weighted face normals, summed per vertex.
    void recalculateNormals();
    // From the texture coordinates; needs normals and UVs.
    void recalculateTangents();

    // ---- device layer ----
    // Draws one sub-mesh with the current program; false when there is nothing to draw.
    bool draw(int subMesh) const;

private:
    void upload() const;

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec4> tangents_;
    std::vector<glm::vec2> uv_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;

    mutable unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, context_ = 0;
    mutable bool dirty_ = true;
};

} // namespace engine
