/*
 * Registers the collider with Physics while it is enabled and finds where a ray first meets its
 * mesh. raycast() moves the ray into mesh space, tries the bounding box, then tests the triangles
 * of every sub-mesh and keeps the nearest. Only the winner's point and normal are taken to world
 * space at the end.
 */
#include "engine/render/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/Physics.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <cmath>

namespace engine {
namespace {

constexpr float EDGE_SLACK = 1e-5f; // in barycentric units

} // namespace

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

void MeshCollider::onEnable() { Physics::add(*this); }

void MeshCollider::onDisable() { Physics::remove(*this); }

bool MeshCollider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!mesh_ || mesh_->vertexCount() == 0) return false;
    // In the mesh's own space the ray keeps its parameter: local(t) = M⁻¹ · world(t).
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // The direction is not normalised again, which is what keeps t the same in both spaces: on an
    // object scaled by 2 the local direction is half as long.
    const glm::vec3 direction = glm::mat3(toLocal) * ray.direction;
    // A mesh whose bounds were never computed is tested triangle by triangle.
    const Bounds& box = mesh_->bounds();
    float entry = 0.0f;
    if (box.extents != glm::vec3(0.0f) && !box.intersectRay(origin, direction, maxDistance, entry)) return false;
    const auto& v = mesh_->vertices();
    const auto& uv = mesh_->uv();
    const auto n = static_cast<std::uint32_t>(v.size());
    // Shrinks with each accepted hit, so farther triangles are rejected by the same test as those
    // beyond maxDistance.
    float best = maxDistance;
    bool found = false;
    int triangleBase = 0;
    for (int s = 0; s < mesh_->subMeshCount(); ++s) {
        const auto& tris = mesh_->triangles(s);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            // Möller–Trumbore, both sides. The edges take a hair of slack: a ray through a shared
            // edge or corner must not slip between its triangles through rounding.
            const glm::vec3 e1 = v[b] - v[a], e2 = v[c] - v[a];
            const glm::vec3 p = glm::cross(direction, e2);
            const float det = glm::dot(e1, p);
            // The ray runs parallel to the triangle's plane, or the triangle has no area; dividing
            // by det would blow up.
            if (std::abs(det) < 1e-12f) continue;
            const float inv = 1.0f / det;
            const glm::vec3 s0 = origin - v[a];
            // bu and bv are the weights of corners b and c; corner a has the remaining 1 - bu -
            // bv.
            const float bu = glm::dot(s0, p) * inv;
            if (bu < -EDGE_SLACK || bu > 1.0f + EDGE_SLACK) continue;
            const glm::vec3 q = glm::cross(s0, e1);
            const float bv = glm::dot(direction, q) * inv;
            if (bv < -EDGE_SLACK || bu + bv > 1.0f + EDGE_SLACK) continue;
            const float t = glm::dot(e2, q) * inv;
            if (t < 0.0f || t > best) continue;
            best = t;
            found = true;
            // If sub-mesh 0 has 4 triangles, the second triangle of sub-mesh 1 is number 5.
            hit.triangleIndex = triangleBase + static_cast<int>(i / 3);
            hit.textureCoord = uv.size() == v.size() ? uv[a] * (1.0f - bu - bv) + uv[b] * bu + uv[c] * bv : glm::vec2(0.0f);
            // Still in mesh space and not unit length; it is finished after the loop.
            hit.normal = glm::cross(e1, e2);
        }
        triangleBase += static_cast<int>(tris.size() / 3);
    }
    // hit is written only together with found, so a miss leaves the caller's value as it was.
    if (!found) return false;
    hit.collider = const_cast<MeshCollider*>(this);
    hit.distance = best;
    hit.point = ray.point(best);
    // Normals go through the inverse transpose of local-to-world, so they stay perpendicular under
    // uneven scale; toLocal is already the inverse.
    const glm::mat3 normalToWorld = glm::transpose(glm::mat3(toLocal));
    glm::vec3 normal = glm::normalize(normalToWorld * hit.normal);
    if (glm::dot(normal, ray.direction) > 0.0f) normal = -normal;
    hit.normal = normal;
    return true;
}

} // namespace engine
