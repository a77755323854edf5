#pragma once
// RectSpace — conversions between window (screen) points, world points and a rectangle's space.
//
// UI world space is window pixels (root canvases cover the window), so a screen point is the
// world point on the UI plane where z = 0; a rotated or tilted element is hit where the view ray
// (straight into the screen) meets its plane.
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RectSpace {
public:
    // The point of `rect`'s plane under the window point, in the rectangle's local space (pivot at
    // the origin); false when the plane is edge-on to the view.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
    // The same point in world space.
    static bool screenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec3& world);
    // Window point of a UI world point.
    static glm::vec2 worldToScreenPoint(const glm::vec3& world) { return {world.x, world.y}; }
    // Whether the window point falls inside the rectangle.
    static bool rectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
    // The rectangle's bounds in window pixels (the box around its four corners).
    static Rect screenBounds(const RectTransform& rect);
};

} // namespace engine
