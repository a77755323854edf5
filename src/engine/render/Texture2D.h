#pragma once
// Texture2D — a texture with CPU-readable pixels: loaded from PNG, made in code, or filled by a
// GPU read-back of a render target.
//
//   auto tex = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBA8, "mask");
//   tex->setPixel(3, 4, Color::white()); tex->apply();        // upload before it is drawn
//   Graphics::setActiveRenderTarget(dye.get());
//   buffer->readPixels(0, 0, 1024, 1024, 0, 0);                // GPU → CPU, rows from the bottom
//   Graphics::setActiveRenderTarget(nullptr);
//
// Pixels live on the CPU; `apply()` marks them for upload, which happens the next time the
// texture is sampled. RGBA8 keeps bytes, RGBAFloat four floats per texel (half floats on the GPU,
// which every GL can filter).
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA8, RGBAFloat };

class Texture2D : public Texture {
public:
    // All texels start transparent black (0, 0, 0, 0).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, std::string name = {});
    ~Texture2D() override;

    TextureFormat format() const { return format_; }

    // ---- pixels (x from the left, y from the bottom) ----
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color& color);
    // Every texel, row by row from the bottom row (index = y × width + x).
    std::vector<Color> getPixels() const;
    void getPixels(std::vector<Color>& out) const; // reuses `out`'s memory
    // `pixels` must hold width × height texels; returns false (and changes nothing) otherwise.
    bool setPixels(const std::vector<Color>& pixels);
    void fill(const Color& color);
    // The raw store: RGBA floats (RGBAFloat) or RGBA bytes (RGBA8); the other one is null.
    const float* floatData() const { return format_ == TextureFormat::RGBAFloat ? floats_.data() : nullptr; }
    const std::uint8_t* byteData() const { return format_ == TextureFormat::RGBA8 ? bytes_.data() : nullptr; }

    // Uploads the CPU pixels at the next use on the GPU.
    void apply() { apply(0, 0, width_, height_); }
    // Only the rectangle (x, y, w, h) changed: the next use uploads just the rectangle that
    // bounds every such change (a new glyph in a 2048² atlas page sends its cell, not the page).
    void apply(int x, int y, int w, int h);

    // Copies the rectangle (x, y, w, h) of the active render target (Graphics) into this texture
    // at (destX, destY), converting between bytes and floats as needed. Synchronous: it waits for
    // the GPU. Returns false when there is no active target or the rectangle does not fit either
    // side. On a device that cannot read half-float targets (GraphicsDevice) their values come
    // through an 8-bit copy: clamped to 0..1 and rounded to 1/255, enough for colours.
    bool readPixels(int x, int y, int w, int h, int destX, int destY);

    // ---- files ----
    static std::shared_ptr<Texture2D> loadPNG(const std::string& path, std::string& error);
    // Values outside 0..1 are clamped. Without alpha the file holds RGB only.
    bool savePNG(const std::string& path, std::string& error, bool withAlpha = true) const;

    // Built-in 4 × 4 textures: all channels 0, and all channels 1.
    static const std::shared_ptr<Texture2D>& blackTexture();
    static const std::shared_ptr<Texture2D>& whiteTexture();

    unsigned bindForSampling() const override;

private:
    TextureFormat format_;
    std::vector<float> floats_;
    std::vector<std::uint8_t> bytes_;
    mutable unsigned glName_ = 0;
    mutable unsigned glContext_ = 0;
    mutable bool gpuStorage_ = false; // the GL texture holds this texture's size and format
    // The changed rectangle still to upload, as [x0, x1) × [y0, y1); empty when x0 >= x1.
    mutable int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

} // namespace engine
