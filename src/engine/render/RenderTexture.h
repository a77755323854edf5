#pragma once
// RenderTexture — a GPU render target that passes draw into and materials sample.
//
//   auto rt = std::make_shared<RenderTexture>(512, 512, RenderTextureFormat::RGHalf, "velocity");
//   rt->create();                       // or made on first use
//   Graphics::blit(*rt, material, pass);
//
// No depth buffer unless asked for (full-screen passes need none), clamped edges and bilinear
// sampling by default. The contents are undefined until something is drawn into the target.
#include "engine/render/Texture.h"

#include <string>

namespace engine {

// Half-float formats for the fields of the fluid (RGBA, RG, R); RGBA8 for pictures; RFloat for a
// scalar that half floats cannot hold finely enough (a converged pressure). GLES 3.0 cannot filter
// RFloat: sample it with FilterMode::Point or texelFetch.
enum class RenderTextureFormat { RGBAHalf, RGHalf, RHalf, RGBA8, RFloat };

class RenderTexture : public Texture {
public:
    // Whether the current device can draw into `format`: RFloat needs float colour buffers, an
    // extension on GLES 3.0. A pass into a format it cannot draw draws nothing.
    static bool canRender(RenderTextureFormat format);

    RenderTexture(int width, int height, RenderTextureFormat format, std::string name = {}, bool depthBuffer = false);
    ~RenderTexture() override;

    RenderTextureFormat format() const { return format_; }
    bool hasDepthBuffer() const { return depth_; }

    // Makes the GPU side now; returns false when the device cannot, logging why once per context
    // (the passes that draw into it then draw nothing).
    bool create();
    bool isCreated() const;
    // Frees the GPU memory; the next use makes it again.
    void release();

    // Device layer: the framebuffer that draws into this target (made on demand).
    unsigned framebuffer();
    unsigned bindForSampling() const override;

private:
    RenderTextureFormat format_;
    bool depth_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned context_ = 0;
    unsigned failedIn_ = 0; // the context that could not make this target
};

} // namespace engine
