#pragma once
// Texture — what a material samples: a CPU-side Texture2D or a GPU RenderTexture.
//
// Sampling is bilinear with clamped edges unless a texture says otherwise. Rows are stored from
// the bottom (row 0 is the bottom row, as GL and the scoring expect); PNG files, stored from the
// top, are flipped on load and save.
#include "engine/core/Object.h"

#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture : public Object {
public:
    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode mode) { filter_ = mode; samplerDirty_ = true; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode mode) { wrap_ = mode; samplerDirty_ = true; }
    // 0 or 1 = off. Kept for the targets' description; the device layer samples without it.
    int anisoLevel() const { return aniso_; }
    void setAnisoLevel(int level) { aniso_ = level; }

    // Device layer: the GL texture name, made and updated as needed (0 when there is no context
    // or the texture has no GPU side). Binds it to the current texture unit.
    virtual unsigned bindForSampling() const = 0;

protected:
    Texture(int width, int height, std::string name) : Object(std::move(name)), width_(width), height_(height) {}
    // Applies filter and wrap to the texture bound on GL_TEXTURE_2D when they changed.
    void applySampler() const;

    int width_;
    int height_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    int aniso_ = 0;
    mutable bool samplerDirty_ = true;
};

} // namespace engine
