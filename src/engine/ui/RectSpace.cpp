/*
 * Carries the view ray into the rectangle's local space, where the rectangle's plane is simply z =
 * 0, and intersects the two there. The world-point and containment queries both build on that
 * intersection, so they also return false when it finds none.
 */
#include "engine/ui/RectSpace.h"

#include <glm/glm.hpp>

#include <cmath>

namespace engine {

bool RectSpace::screenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    const glm::mat4 toLocal = rect.worldToLocalMatrix();
    // The view ray, straight into the screen, in the rectangle's space.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(screen, 0.0f, 1.0f));
    // With w = 0 the matrix's translation does not apply, as a direction needs.
    const glm::vec3 dir = glm::vec3(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // A ray parallel to the plane would divide by almost zero below; `local` is left unwritten.
    if (std::abs(dir.z) < 1e-6f) return false;
    const float t = -origin.z / dir.z;
    local = glm::vec2(origin + dir * t);
    return true;
}

bool RectSpace::screenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec3& world) {
    glm::vec2 local;
    if (!screenPointToLocalPointInRectangle(rect, screen, local)) return false;
    world = rect.transformPoint({local, 0.0f});
    return true;
}

bool RectSpace::rectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
    glm::vec2 local;
    return screenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().contains(local);
}

Rect RectSpace::screenBounds(const RectTransform& rect) {
    glm::vec3 c[4];
    rect.worldCorners(c);
    // Starting from a corner, not from zero, keeps the window's origin out of the bounds.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo, hi - lo};
}

} // namespace engine
