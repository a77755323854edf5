#pragma once
// MeshCollider — makes its object's triangles hittable by ray casts (Physics).
//
// The collider keeps its own reference to a mesh (`sharedMesh`), usually the object's
// MeshFilter mesh; both sides of a triangle count. Only active and enabled colliders are hit.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/Ray.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class MeshCollider;

// What a ray cast reports about one hit.
struct RaycastHit {
    MeshCollider* collider = nullptr;
    glm::vec3 point{0.0f};       // world space
    glm::vec3 normal{0.0f};      // world space, unit length, facing the ray
    float distance = 0.0f;       // from the ray's origin
    glm::vec2 textureCoord{0.0f}; // first UV channel, interpolated over the triangle
    int triangleIndex = -1;      // in the mesh's sub-meshes taken in order

    GameObject* gameObject() const;
    Transform* transform() const;
};

class MeshCollider : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The nearest hit of `ray` within `maxDistance`, if any.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
