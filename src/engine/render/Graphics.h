#pragma once
// Graphics — full-screen passes into render targets, the active read/draw target, and the few
// device calls the game needs directly.
//
//   Graphics::blit(*source, *target);                 // copy (scaled, bilinear)
//   material.setTexture("uSource", src);
//   Graphics::blit(*target, material, pass);          // one pass of one material into a target
//
// A blit draws one triangle over the whole target, with no blending and no depth test, and
// leaves the window's framebuffer bound afterwards.
#include "engine/core/Color.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Draws `pass` of `material` over all of `target`.
    static bool blit(RenderTexture& target, const Material& material, int pass);
    // Copies `source` into `target` (stretched to fit).
    static bool blit(const Texture& source, RenderTexture& target);
    // Fills `target` with one colour.
    static void clear(RenderTexture& target, const Color& color);

    // The target that read-backs read from (Texture2D::readPixels); null = none.
    static void setActiveRenderTarget(RenderTexture* target) { active_ = target; }
    static RenderTexture* activeRenderTarget() { return active_; }

    // Waits until the GPU has done everything queued (benchmarks only: it stalls the frame).
    static void finish();

    // The shared empty vertex array full-screen passes draw with (device layer).
    static void bindFullScreenGeometry();

private:
    static inline RenderTexture* active_ = nullptr;
};

} // namespace engine
