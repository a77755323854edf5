#pragma once
// Screen — the window's size in window pixels and how the portrait UI reference maps onto it.
//
// The UI is laid out in a 1080 × 1920 reference frame scaled uniformly so that the whole frame
// fits the window; the canvas then extends past the reference on the longer side (a taller phone
// gets a taller canvas, never a cropped one). Input scales finger movement by the same factor so
// a swipe means the same on every screen. Whoever owns the window sets the size each frame; tests
// set it once.
#include <glm/vec2.hpp>

namespace engine {

class Screen {
public:
    static constexpr glm::vec2 referenceResolution{1080.0f, 1920.0f};

    static glm::vec2 size() { return size_; }
    static void setSize(glm::vec2 windowPixels);
    // Window pixels per reference unit.
    static float scaleFactor() { return scale_; }
    // The canvas in reference units (at least the reference resolution on both axes).
    static glm::vec2 canvasSize() { return size_ / scale_; }

private:
    static inline glm::vec2 size_{540.0f, 960.0f};
    static inline float scale_ = 0.5f;
};

} // namespace engine
