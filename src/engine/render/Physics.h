#pragma once
// Physics — ray casts against the mesh colliders of the active scene.
//
//   RaycastHit hits[1];                                  // the caller's buffer, kept and reused
//   int n = Physics::raycastNonAlloc(ray, hits, 1, 100.0f, 1 << tankLayer);
//
// Hits are the nearest first; a cast allocates nothing.
#include "engine/render/MeshCollider.h"
#include "engine/render/Ray.h"

namespace engine {

class Physics {
public:
    static constexpr int AllLayers = ~0;

    // Stores up to `capacity` hits, nearest first, of colliders on the layers of `layerMask`;
    // returns how many were stored.
    static int raycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance,
                               int layerMask = AllLayers);
    // The nearest hit, if any.
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = AllLayers);

private:
    friend class MeshCollider;
    static void add(MeshCollider& collider);
    static void remove(MeshCollider& collider);
};

} // namespace engine
