#pragma once
// Finger — one finger (or the mouse button) as the input layer tracks it from down to up.
//
// Positions are window pixels with the origin at the bottom left. The scaled values divide by the
// screen's UI scale factor, so they are in reference units (1080 × 1920 portrait).
#include <glm/vec2.hpp>

namespace engine {

struct Finger {
    int index = 0;                   // the device's finger id (0: the mouse)
    glm::vec2 screenPosition{0.0f};  // now
    glm::vec2 lastScreenPosition{0.0f}; // at the end of the previous frame
    glm::vec2 startScreenPosition{0.0f}; // where it went down
    float age = 0.0f;                // real seconds since it went down
    bool isOverGui = false;          // over a UI raycast target now
    bool startedOverGui = false;     // was over one when it went down
    bool down = false;               // went down this frame
    bool up = false;                 // went up this frame
    bool tap = false;                // went up this frame quickly and without travelling far

    glm::vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
    // Movement since the previous frame in reference units.
    glm::vec2 scaledDelta() const;
    // The ray through the finger from `camera`, which must offer screenPointToRay(glm::vec2);
    // a template so input does not depend on the renderer that owns cameras.
    template <typename Camera>
    auto getRay(const Camera& camera) const { return camera.screenPointToRay(screenPosition); }
};

} // namespace engine
