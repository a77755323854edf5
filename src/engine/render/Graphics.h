#pragma once
// Graphics — full-screen passes into render targets, the active read/draw target, and the few
// device calls the game needs directly.
//
//   Graphics::blit(*source, *target);                 // copy (scaled, bilinear)
//   material.setTexture("uSource", src);
//   Graphics::blit(*target, material, pass);          // one pass of one material into a target
//
// A blit draws one triangle over the whole target, with no depth test and no blending unless
// asked, and leaves the window's framebuffer bound afterwards. A blit limited to a rectangle
// shades only the texels inside it (scissored), with the same result there as the full blit.
#include "engine/core/Color.h"

#include <functional>

namespace engine {

class Material;
class RenderTexture;
class Texture;

// A rectangle of texels: x, y from the bottom-left texel, width × height.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// How a pass's output s meets what the target holds, d. Blending changes a target in place, so a
// pass that only adds to a field draws neither a copy of it nor into a second target.
struct PassBlend {
    enum class Mode {
        Replace, // s
        Add,     // s + d
        Over,    // s premultiplied, covering s.a, of its own alpha `layerAlpha`:
                 // rgb = s.rgb + d.rgb·(1 − s.a), a = s.a·layerAlpha + d.a·(1 − s.a)
    };
    Mode mode = Mode::Replace;
    float layerAlpha = 1.0f;
};

class Graphics {
public:
    // Draws `pass` of `material` over all of `target`.
    static bool blit(RenderTexture& target, const Material& material, int pass);
    // Draws `pass` over the texels of `target` inside `area` only (clipped to the target), blended
    // as `blend` says; the texels outside keep what they held. An empty area draws nothing and
    // returns true.
    static bool blit(RenderTexture& target, const Material& material, int pass, const PixelRect& area,
                     const PassBlend& blend = {});
    // Copies `source` into `target` (stretched to fit).
    static bool blit(const Texture& source, RenderTexture& target);
    // Fills `target` with one colour.
    static void clear(RenderTexture& target, const Color& color);

    // The target that read-backs read from (Texture2D::readPixels); null = none.
    static void setActiveRenderTarget(RenderTexture* target) { active_ = target; }
    static RenderTexture* activeRenderTarget() { return active_; }

    // Waits until the GPU has done everything queued (benchmarks only: it stalls the frame).
    static void finish();

    // Benchmarks: called with the target and the drawn area of every pass from now on, so a
    // benchmark counts what was drawn instead of assuming it; an empty function stops it.
    using PassObserver = std::function<void(const RenderTexture& target, const PixelRect& area)>;
    static void observePasses(PassObserver observer) { observer_ = std::move(observer); }

    // The shared empty vertex array full-screen passes draw with (device layer).
    static void bindFullScreenGeometry();

private:
    static inline RenderTexture* active_ = nullptr;
    static inline PassObserver observer_;
};

} // namespace engine
