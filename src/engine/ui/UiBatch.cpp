/*
 * Gathers quads in a vertex list and draws it through one vertex buffer and a fixed index buffer
 * whenever the texture, the clip or the size limit forces a break. begin() resets counters and
 * state, setClip() and addQuad() flush pending quads before changing what those depend on, and
 * end() sends the rest. The GL objects are made by the first flush that finds a device, and again
 * once the recorded context is no longer the device's.
 */
#include "engine/ui/UiBatch.h"

#include "engine/core/Log.h"
#include "engine/window/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <algorithm>

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t kMaxQuads = 16384; // per draw; 16-bit indices reach 65536 vertices

} // namespace

UiBatch::UiBatch() {
    vertices_.reserve(4096);
    screenSizeId_ = Shader::propertyToID("_ScreenSize");
    mainTexId_ = Shader::propertyToID("_MainTex");
}

UiBatch::~UiBatch() {
    // Object names mean something only in their own context; in another one the same numbers could
    // belong to somebody else's buffers.
    if (!GraphicsDevice::owns(context_)) return;
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::ensureDevice() {
    if (!GraphicsDevice::available()) return false;
    if (!material_) {
        auto shader = Shader::find("Hidden/UI");
        if (!shader) return false;
        material_ = std::make_shared<Material>(shader, "UI");
    }
    if (GraphicsDevice::owns(context_)) return true;
    context_ = GraphicsDevice::context();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The new buffer has no storage yet; zero makes the next flush allocate before it writes.
    vboCapacity_ = 0;
    std::vector<std::uint16_t> indices(kMaxQuads * 6);
    // Quad q takes vertices 4q to 4q+3 as two triangles: q = 1 gives 4, 5, 6 and 4, 6, 7. The last
    // quad ends at 65535, the largest 16-bit index.
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto v = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2),
                                       v, static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The vertex array records this binding, so it must be made while vao_ is bound; flush() then
    // gets the indices by binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiBatch::begin(glm::vec2 windowSize, glm::vec2 drawableSize) {
    // At least one pixel each way, since flush() divides by the window size.
    windowSize_ = glm::max(windowSize, glm::vec2(1.0f));
    drawableSize_ = glm::max(drawableSize, glm::vec2(1.0f));
    drawCalls_ = 0;
    quads_ = 0;
    clipping_ = false;
    vertices_.clear();
    texture_.reset();
}

void UiBatch::setClip(const Rect* rect) {
    const bool same = rect ? clipping_ && clip_ == *rect : !clipping_;
    if (same) return;
    // Pending quads are scissored with whatever clip is set when they are drawn, so they go out
    // before clip_ changes.
    flush();
    clipping_ = rect != nullptr;
    if (rect) clip_ = *rect;
}

void UiBatch::addQuad(const std::shared_ptr<Texture>& texture, const UiVertex (&corners)[4]) {
    if (texture != texture_ || vertices_.size() >= kMaxQuads * 4) {
        flush();
        texture_ = texture;
    }
    vertices_.insert(vertices_.end(), corners, corners + 4);
    ++quads_;
}

void UiBatch::end() {
    flush();
    texture_.reset();
}

void UiBatch::flush() {
    if (vertices_.empty()) return;
    ++drawCalls_;
    if (ensureDevice() && texture_) {
        material_->setTexture(mainTexId_, texture_);
        material_->setVector(screenSizeId_, {windowSize_.x, windowSize_.y, 0.0f, 0.0f});
        if (material_->apply(0)) {
            glBindVertexArray(vao_);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            const std::size_t bytes = vertices_.size() * sizeof(UiVertex);
            if (bytes > vboCapacity_) {
                // Sizing to the vector's capacity, not its present length, spares a reallocation
                // each time the list grows a little.
                vboCapacity_ = std::max(bytes, vertices_.capacity() * sizeof(UiVertex));
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up properly: a half-transparent quad
            // over an empty target stores 0.5, where GL_SRC_ALPHA would store 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            if (clipping_) {
                // The scissor box is in framebuffer pixels and rounds outwards, so edge pixels are
                // kept: at k = 1.5 a clip from x 11 to 21 becomes 16.5 to 31.5, then 16 to 32.
                const glm::vec2 k = drawableSize_ / windowSize_;
                const glm::vec2 lo = glm::floor(clip_.min * k), hi = glm::ceil(clip_.max() * k);
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(std::max(0.0f, hi.x - lo.x)),
                          static_cast<GLsizei>(std::max(0.0f, hi.y - lo.y)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_BLEND);
            glBindVertexArray(0);
        }
    }
    vertices_.clear();
}

} // namespace engine
