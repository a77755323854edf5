#pragma once
// UiRenderer — draws every root canvas over the 3D scene, in the frame loop's UI phase.
//
//   UiRenderer::install(app);   // after the window is open
//
// Each frame it sizes the screen from the window, fits the root canvases to it and walks their
// hierarchies, children after parents (so later siblings are on top), batching the quads.
// Without a window (tests, benchmarks) `render` draws nothing but still lays out and counts.
#include <glm/vec2.hpp>

namespace engine {

class Application;
class UiBatch;

class UiRenderer {
public:
    struct Stats {
        int elements = 0;  // graphics drawn
        int quads = 0;
        int drawCalls = 0;
    };

    static void install(Application& app);
    // Lays out and draws all canvases into the bound framebuffer (`install` calls it each frame).
    static void render(glm::vec2 windowSize, glm::vec2 drawableSize);
    static const Stats& lastFrame();
};

} // namespace engine
