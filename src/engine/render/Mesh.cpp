/*
 * Holds triangle geometry in CPU arrays and copies it to OpenGL buffers only when it is drawn.
 * Setters replace whole arrays and raise a dirty flag; draw() calls upload(), which makes the GL
 * objects if the stored context id is not accepted, refills the buffers if the flag is up, and
 * lowers it. Bounds, normals and tangents are computed only on request. Tangents are built from
 * the normals and texture coordinates, so those must be in place first.
 */
#include "engine/render/Mesh.h"

#include "engine/window/GraphicsDevice.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>

#include <cstddef>
#include <limits>

namespace engine {
namespace {

// Interleaved vertex layout on the GPU; attribute locations match the mesh shaders.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 tangent;
    glm::vec2 uv;
};

// triangles() returns a reference, so a bad index needs an empty list that outlives the call.
const std::vector<std::uint32_t> kNoTriangles;

} // namespace

Mesh::Mesh(std::string name) : Object(std::move(name)), subMeshes_(1) {}

Mesh::~Mesh() {
    // GL names mean something only in the context that made them; in another one the same numbers
    // could belong to other objects.
    if (!GraphicsDevice::owns(context_)) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    // One empty sub-mesh stays, as after construction.
    subMeshes_.assign(1, {});
    bounds_ = {};
    dirty_ = true;
}

void Mesh::setVertices(std::vector<glm::vec3> v) { vertices_ = std::move(v); dirty_ = true; }
void Mesh::setNormals(std::vector<glm::vec3> n) { normals_ = std::move(n); dirty_ = true; }
void Mesh::setTangents(std::vector<glm::vec4> t) { tangents_ = std::move(t); dirty_ = true; }
void Mesh::setUVs(std::vector<glm::vec2> uv) { uv_ = std::move(uv); dirty_ = true; }

void Mesh::setSubMeshCount(int count) {
    // Zero and negative counts become 1. Shrinking drops the lists past the new count, growing
    // adds empty ones.
    subMeshes_.resize(static_cast<std::size_t>(count < 1 ? 1 : count));
    dirty_ = true;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoTriangles;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    // Any gap is filled with empty sub-meshes: setting index 3 on a mesh with one leaves 1 and 2
    // empty.
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    // Integer division drops an incomplete last triangle: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    dirty_ = true;
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        // Without this the inverted start values below would become the box.
        bounds_ = {};
        return;
    }
    // Starts inside out, so the first vertex sets both corners. lowest() is the most negative
    // float; min() would be the smallest positive one.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

// Sums run per index, so triangles sharing a vertex shade smoothly, while vertices duplicated at
// the same position keep separate normals and a hard edge.
void Mesh::recalculateNormals() {
    normals_.assign(vertices_.size(), glm::vec3(0.0f));
    const auto n = static_cast<std::uint32_t>(vertices_.size());
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // setTriangles() does not check indices against the vertex count, so it is done here
            // before they are used.
            if (a >= n || b >= n || c >= n) continue;
            // Unnormalised: its length is twice the area, which weights the sum.
            const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += face;
            normals_[b] += face;
            normals_[c] += face;
        }
    }
    for (auto& nv : normals_) {
        const float len = glm::length(nv);
        // A vertex in no triangle, or one whose faces cancel out, has length zero and gets the up
        // vector instead of a division by zero.
        nv = len > 0.0f ? nv / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    dirty_ = true;
}

void Mesh::recalculateTangents() {
    const std::size_t n = vertices_.size();
    // Both arrays are indexed by vertex below, so a different length means a constant +x tangent
    // for every vertex.
    if (uv_.size() != n || normals_.size() != n) {
        tangents_.assign(n, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        dirty_ = true;
        return;
    }
    std::vector<glm::vec3> tan(n, glm::vec3(0.0f)), bitan(n, glm::vec3(0.0f));
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            const glm::vec3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
            const glm::vec2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
            // Twice the signed UV area; zero gives no texture direction. With e1 = (2,0,0), e2 =
            // (0,2,0), d1 = (1,0) and d2 = (0,1), det is 1, t is (2,0,0) and bt is (0,2,0).
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (det == 0.0f) continue;
            const float r = 1.0f / det;
            const glm::vec3 t = (e1 * d2.y - e2 * d1.y) * r;
            const glm::vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (std::uint32_t v : {a, b, c}) {
                tan[v] += t;
                bitan[v] += bt;
            }
        }
    }
    tangents_.resize(n);
    for (std::size_t v = 0; v < n; ++v) {
        const glm::vec3& nv = normals_[v];
        glm::vec3 t = tan[v] - nv * glm::dot(nv, tan[v]); // Gram-Schmidt against the normal
        const float len = glm::length(t);
        t = len > 1e-8f ? t / len : glm::vec3(1.0f, 0.0f, 0.0f);
        // Where the texture is mirrored, the summed bitangent points against cross(normal,
        // tangent) and w becomes -1, so cross(normal, tangent) * w recovers its side.
        const float w = glm::dot(glm::cross(nv, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        tangents_[v] = glm::vec4(t, w);
    }
    dirty_ = true;
}

void Mesh::upload() const {
    if (!GraphicsDevice::owns(context_)) {
        // The old names came from a context that is no longer accepted, so they are forgotten
        // rather than deleted.
        vao_ = vbo_ = ebo_ = 0;
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        context_ = GraphicsDevice::context();
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The element buffer binding is stored in the vertex array, so it must be bound while vao_
        // is. Each attribute pointer likewise captures the array buffer bound at that moment.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, tangent)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        // The new buffers are empty, so the data must be sent even if the mesh has not changed.
        dirty_ = true;
    }
    // Comes before the early return because draw() relies on this binding even when nothing needs
    // sending.
    glBindVertexArray(vao_);
    if (!dirty_) return;
    std::vector<GpuVertex> gpu(vertices_.size());
    for (std::size_t i = 0; i < gpu.size(); ++i) {
        gpu[i].position = vertices_[i];
        // The vertex array sets the count; shorter attribute arrays are padded per vertex and
        // surplus entries are ignored.
        gpu[i].normal = i < normals_.size() ? normals_[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        gpu[i].tangent = i < tangents_.size() ? tangents_[i] : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        gpu[i].uv = i < uv_.size() ? uv_[i] : glm::vec2(0.0f);
    }
    std::vector<std::uint32_t> indices;
    // All sub-meshes share one index buffer in order; draw() finds its range by adding up the
    // sizes before it.
    for (const auto& s : subMeshes_) indices.insert(indices.end(), s.begin(), s.end());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(GpuVertex)), gpu.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    dirty_ = false;
}

bool Mesh::draw(int subMesh) const {
    if (!GraphicsDevice::available() || subMesh < 0 || subMesh >= subMeshCount()) return false;
    const auto& tris = subMeshes_[static_cast<std::size_t>(subMesh)];
    if (tris.empty() || vertices_.empty()) return false;
    upload();
    std::size_t offset = 0;
    // With sizes 6, 12 and 3, sub-mesh 2 starts at index 18, which is byte 72.
    for (int i = 0; i < subMesh; ++i) offset += subMeshes_[static_cast<std::size_t>(i)].size();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(tris.size()), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(offset * sizeof(std::uint32_t)));
    return true;
}

} // namespace engine
