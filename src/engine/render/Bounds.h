#pragma once
// Bounds — an axis-aligned box, by centre and half-extents.
#include <glm/vec3.hpp>

#include <algorithm>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half the size on each axis

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    // The entry distance of a ray (origin, direction) into the box, if it enters within maxDistance.
    bool intersectRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance) const {
        float tMin = 0.0f, tMax = maxDistance;
        const glm::vec3 lo = min(), hi = max();
        for (int axis = 0; axis < 3; ++axis) {
            if (direction[axis] == 0.0f) {
                if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
                continue;
            }
            float t0 = (lo[axis] - origin[axis]) / direction[axis];
            float t1 = (hi[axis] - origin[axis]) / direction[axis];
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
};

} // namespace engine
