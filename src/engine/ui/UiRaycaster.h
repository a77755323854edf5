#pragma once
// UiRaycaster — which UI element is under a window point.
//
// The top-most raycast target wins: root canvases from the last drawn to the first, and within
// one the hierarchy from the last drawn child back to its parent. Inactive objects, disabled
// graphics and canvases, elements scaled (nearly) to nothing with their children, and points
// outside a clipping viewport are passed over.
#include <glm/vec2.hpp>

namespace engine {

class Graphic;
class RectTransform;

class UiRaycaster {
public:
    // The top-most raycast target under the point, or null.
    static Graphic* raycast(glm::vec2 screenPoint);
};

} // namespace engine
