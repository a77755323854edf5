#pragma once
// UiBatch — collects the UI's quads and draws them with as few GL calls as the content allows.
//
// Quads sharing a texture and a clip rectangle go out in one draw; a change of either flushes.
// Vertices are in window pixels; the drawable may be larger (high-DPI), the shader maps both.
// Memory is kept from frame to frame, so a steady frame allocates nothing. Without a GL context
// the batch still counts what it would draw (benchmarks of layout, tests).
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {

class Material;

struct UiVertex {
    glm::vec2 position; // window pixels
    glm::vec2 uv;
    glm::vec4 color;
};

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // `windowSize` is the coordinate space of the vertices, `drawableSize` the framebuffer's.
    void begin(glm::vec2 windowSize, glm::vec2 drawableSize);
    // Clips what follows to `rect` (window pixels); null: no clip.
    void setClip(const Rect* rect);
    // One quad: corners bottom left, top left, top right, bottom right.
    void addQuad(const std::shared_ptr<Texture>& texture, const UiVertex (&corners)[4]);
    void end();

    // The quads added since the last draw, as they will go out (tests and tools read them).
    const std::vector<UiVertex>& pendingVertices() const { return vertices_; }
    // Of the last frame: draw calls issued (or that would have been) and quads drawn.
    int drawCalls() const { return drawCalls_; }
    int quadCount() const { return quads_; }

private:
    void flush();
    bool ensureDevice();

    std::vector<UiVertex> vertices_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Material> material_;
    glm::vec2 windowSize_{1.0f};
    glm::vec2 drawableSize_{1.0f};
    Rect clip_;
    bool clipping_ = false;
    int drawCalls_ = 0;
    int quads_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, context_ = 0;
    std::size_t vboCapacity_ = 0;
    int screenSizeId_ = 0, mainTexId_ = 0;
};

} // namespace engine
