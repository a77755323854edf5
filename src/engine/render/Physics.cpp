/*
 * Keeps one process-wide list of registered mesh colliders and answers a ray cast by testing each
 * of them in turn. Hits are insertion-sorted into the caller's buffer as they are found, so no
 * list of hits is built on the side. The single-hit cast is the same walk with a buffer of one.
 */
#include "engine/render/Physics.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Enabled colliders; kept here so a cast walks a list instead of searching the scene.
std::vector<MeshCollider*>& colliders() {
    static std::vector<MeshCollider*> list = [] {
        std::vector<MeshCollider*> l;
        l.reserve(64);
        return l;
    }();
    return list;
}

} // namespace

void Physics::add(MeshCollider& collider) {
    auto& list = colliders();
    if (std::find(list.begin(), list.end(), &collider) == list.end()) list.push_back(&collider);
}

void Physics::remove(MeshCollider& collider) { std::erase(colliders(), &collider); }

int Physics::raycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity, float maxDistance, int layerMask) {
    if (!results || capacity <= 0) return 0;
    int count = 0;
    for (MeshCollider* collider : colliders()) {
        if (!collider->isActiveAndEnabled() || !(layerMask & (1 << collider->gameObject().layer()))) continue;
        RaycastHit hit;
        if (!collider->raycast(ray, maxDistance, hit)) continue;
        // Insert by distance; a full buffer drops its farthest hit.
        int at = count;
        while (at > 0 && results[at - 1].distance > hit.distance) --at;
        // With capacity 2 holding distances 1 and 4, a hit at 3 gets at = 1 and overwrites the 4;
        // a hit at 5 gets at = 2 and is skipped.
        if (at >= capacity) continue;
        for (int i = std::min(count, capacity - 1); i > at; --i) results[i] = results[i - 1];
        results[at] = hit;
        count = std::min(count + 1, capacity);
    }
    return count;
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return raycastNonAlloc(ray, &hit, 1, maxDistance, layerMask) == 1;
}

} // namespace engine
