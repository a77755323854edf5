// Index of this file (sections marked "// ---- name"):
//   helpers         bytes, filled textures, reading a rectangle of the bound target
//   pixels          the CPU copy: get, set, fill
//   read-back       copying the active render target into the texture
//   files           loading and saving PNG
//   shared          the black and white textures
//   upload          sending what changed to the GPU, binding for sampling

#include "engine/render/Texture2D.h"

#include "engine/render/Graphics.h"
#include "engine/window/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace engine {
// ---- helpers --------------------------------------------------------------------------------

namespace {

// Clamps before the cast, so 1.2 gives 255 instead of wrapping round, and rounds to the nearest
// step: 0.5 is 127.5, which becomes 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::shared_ptr<Texture2D> makeFilled(const char* name, const Color& c) {
    auto t = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA8, name);
    t->fill(c);
    t->apply();
    return t;
}

// Reads the rectangle of the bound read framebuffer into `out`, `rowLength` texels a row.
void readRectangle(int x, int y, int w, int h, GLenum type, void* out, int rowLength) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The row length is the width of the destination image, not of the rectangle. Reading 2 texels
    // a row into an image 8 wide makes GL skip 6 texels before the next row, leaving them
    // untouched.
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glReadPixels(x, y, w, h, GL_RGBA, type, out);
    // Pack settings are state of the whole context; a row length left here would spread out the
    // rows of later reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

} // namespace

// Negative sizes become 0, and only the store that matches the format gets memory. No GL call is
// made, so a texture can be built before there is a context.
Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Texture(std::max(width, 0), std::max(height, 0), std::move(name)), format_(format) {
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (format_ == TextureFormat::RGBAFloat) floats_.assign(n, 0.0f);
    else bytes_.assign(n, 0);
}

// ---- pixels ---------------------------------------------------------------------------------

Texture2D::~Texture2D() {
    // A GL name means something only in the context that made it. In another one the same number
    // may be a different texture, so it is left alone there.
    if (glName_ && GraphicsDevice::owns(glContext_)) glDeleteTextures(1, &glName_);
}

// Coordinates outside the texture read the nearest edge texel: (-1, 70) in a 64 × 64 texture reads
// (0, 63). The texture must have at least one texel.
Color Texture2D::getPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    if (format_ == TextureFormat::RGBAFloat) return {floats_[i], floats_[i + 1], floats_[i + 2], floats_[i + 3]};
    return {bytes_[i] / 255.0f, bytes_[i + 1] / 255.0f, bytes_[i + 2] / 255.0f, bytes_[i + 3] / 255.0f};
}

// Writes outside the texture are dropped, not clamped as in getPixel(). Only the CPU copy changes;
// once the texture has been uploaded, apply() is needed for the GPU to see it.
void Texture2D::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four channels a texel, rows from the bottom: (3, 4) in a texture 64 wide starts at (4 × 64 +
    // 3) × 4 = 1036.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    if (format_ == TextureFormat::RGBAFloat) {
        floats_[i] = c.r; floats_[i + 1] = c.g; floats_[i + 2] = c.b; floats_[i + 3] = c.a;
    } else {
        bytes_[i] = toByte(c.r); bytes_[i + 1] = toByte(c.g); bytes_[i + 2] = toByte(c.b); bytes_[i + 3] = toByte(c.a);
    }
}

std::vector<Color> Texture2D::getPixels() const {
    std::vector<Color> out;
    getPixels(out);
    return out;
}

void Texture2D::getPixels(std::vector<Color>& out) const {
    const std::size_t n = static_cast<std::size_t>(width_) * height_;
    out.resize(n);
    if (format_ == TextureFormat::RGBAFloat) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = {floats_[i * 4], floats_[i * 4 + 1], floats_[i * 4 + 2], floats_[i * 4 + 3]};
    } else {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = {bytes_[i * 4] / 255.0f, bytes_[i * 4 + 1] / 255.0f, bytes_[i * 4 + 2] / 255.0f, bytes_[i * 4 + 3] / 255.0f};
    }
}

bool Texture2D::setPixels(const std::vector<Color>& pixels) {
    // Checked before the first write, so a wrong size leaves the texture as it was.
    if (pixels.size() != static_cast<std::size_t>(width_) * height_) return false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, pixels[static_cast<std::size_t>(y) * width_ + x]);
    return true;
}

void Texture2D::fill(const Color& c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, c);
}

// ---- read-back ------------------------------------------------------------------------------

bool Texture2D::readPixels(int x, int y, int w, int h, int destX, int destY) {
    RenderTexture* source = Graphics::activeRenderTarget();
    if (!source || !GraphicsDevice::available() || w <= 0 || h <= 0) return false;
    if (x < 0 || y < 0 || x + w > source->width() || y + h > source->height()) return false;
    if (destX < 0 || destY < 0 || destX + w > width_ || destY + h > height_) return false;
    // A target not yet created has no framebuffer to read from, so it is created here first.
    if (!source->isCreated() && !source->create()) return false;

    // GL ES reads an 8-bit target only as bytes, and a half-float one as floats only with
    // EXT_color_buffer_float; without that the target is first copied into an 8-bit one.
    const bool floatSource = source->format() != RenderTextureFormat::RGBA8;
    // Declared outside the branch because `read` points into it until the end of the read-back.
    std::unique_ptr<RenderTexture> bytesCopy;
    RenderTexture* read = source;
    if (floatSource && !GraphicsDevice::canReadFloatTargets()) {
        bytesCopy = std::make_unique<RenderTexture>(source->width(), source->height(), RenderTextureFormat::RGBA8,
                                                    "read-back copy");
        // The copy has the source's full size, so x and y mean the same place in either target.
        if (!Graphics::blit(*source, *bytesCopy)) return false;
        read = bytesCopy.get();
    }
    // Asks the target really being read: after the 8-bit copy this is false although the source
    // holds floats.
    const bool readFloats = read->format() != RenderTextureFormat::RGBA8;

    // Everything queued, waited for: Mesa's llvmpipe can hand a target back while a pass blended
    // into it is still queued behind passes elsewhere. A read-back stalls anyway; it is rare.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read->framebuffer());
    // First channel of the destination's lower left texel: (2, 1) in a texture 8 wide is (8 + 2) ×
    // 4 = 40.
    const std::size_t offset = (static_cast<std::size_t>(destY) * width_ + destX) * 4;
    const bool keepsFloats = format_ == TextureFormat::RGBAFloat;
    // When both sides hold the same kind of texel, GL writes straight into the store, stepping by
    // the full texture width.
    if (readFloats == keepsFloats) {
        void* out = keepsFloats ? static_cast<void*>(floats_.data() + offset) : static_cast<void*>(bytes_.data() + offset);
        readRectangle(x, y, w, h, readFloats ? GL_FLOAT : GL_UNSIGNED_BYTE, out, width_);
    } else {
        // The other kind of texel: read into a scratch rectangle and convert (once per read-back).
        const std::size_t n = static_cast<std::size_t>(w) * h * 4;
        // Only one of the two scratch vectors gets memory. Its rows are packed w texels wide,
        // unlike the store's, and setPixel() converts each texel to this texture's format.
        std::vector<float> floats(readFloats ? n : 0);
        std::vector<std::uint8_t> bytes(readFloats ? 0 : n);
        readRectangle(x, y, w, h, readFloats ? GL_FLOAT : GL_UNSIGNED_BYTE,
                      readFloats ? static_cast<void*>(floats.data()) : static_cast<void*>(bytes.data()), w);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const std::size_t i = (static_cast<std::size_t>(row) * w + col) * 4;
                const Color c = readFloats ? Color{floats[i], floats[i + 1], floats[i + 2], floats[i + 3]}
                                           : Color{bytes[i] / 255.0f, bytes[i + 1] / 255.0f, bytes[i + 2] / 255.0f,
                                                   bytes[i + 3] / 255.0f};
                setPixel(destX + col, destY + row, c);
            }
    }
    // The read binding goes back to 0, not to what was bound before. The new pixels are only on
    // the CPU; the caller calls apply() if the texture is to be drawn.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

// ---- files ----------------------------------------------------------------------------------

std::shared_ptr<Texture2D> Texture2D::loadPNG(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // This is a setting of the stb library, not of one call, and has to be made before the load to
    // put the bottom row first.
    stbi_set_flip_vertically_on_load(1);
    // The last argument asks for four channels whatever the file has, so the data is w × h × 4
    // bytes, just what an RGBA8 texture of that size holds.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = path + ": not a readable PNG (" + (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")";
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA8, path);
    std::copy(data, data + static_cast<std::size_t>(w) * h * 4, tex->bytes_.begin());
    stbi_image_free(data);
    tex->apply();
    return tex;
}

bool Texture2D::savePNG(const std::string& path, std::string& error, bool withAlpha) const {
    // getPixel() has no texel to clamp to in an empty texture, so that case ends here.
    if (width_ == 0 || height_ == 0) {
        error = path + ": the texture is empty";
        return false;
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * channels);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Going through Color serves both formats. Bytes come out unchanged, since b / 255
            // rounds back to b.
            const Color c = getPixel(x, y);
            // PNG rows run from the top.
            std::uint8_t* p = &out[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * channels];
            p[0] = toByte(c.r); p[1] = toByte(c.g); p[2] = toByte(c.b);
            if (withAlpha) p[3] = toByte(c.a);
        }
    }
    if (!stbi_write_png(path.c_str(), width_, height_, channels, out.data(), width_ * channels)) {
        error = path + ": could not write the PNG file";
        return false;
    }
    return true;
}

// ---- shared ---------------------------------------------------------------------------------

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    // Built on the first call and shared by all callers, so a change to its pixels shows
    // everywhere it is used. Its alpha is 0 too.
    static const auto black = makeFilled("Black", Color::clear());
    return black;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const auto white = makeFilled("White", Color::white());
    return white;
}

// ---- upload ---------------------------------------------------------------------------------

void Texture2D::apply(int x, int y, int w, int h) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    // Nothing is left after clipping to the texture; an earlier rectangle still waiting for upload
    // stays as it is.
    if (x0 >= x1 || y0 >= y1) return;
    // With no change pending the new rectangle replaces the old values. Merging with them would
    // pull in stale coordinates, since an upload resets only the x pair.
    if (dirtyX0_ >= dirtyX1_) {
        dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
        return;
    }
    // Grows to the box around both changes: [0, 2) and [10, 12) on an axis become [0, 12),
    // including the unchanged texels between them.
    dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
}

unsigned Texture2D::bindForSampling() const {
    if (!GraphicsDevice::available()) return 0;
    if (glName_ && !GraphicsDevice::owns(glContext_)) glName_ = 0; // made in a context that is gone
    if (!glName_) {
        glGenTextures(1, &glName_);
        glContext_ = GraphicsDevice::context();
        // A new GL name has no storage and default sampler settings, so both must be sent again,
        // even if nothing changed on the CPU.
        gpuStorage_ = false;
        samplerDirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, glName_);
    const bool isFloat = format_ == TextureFormat::RGBAFloat;
    const GLenum type = isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE;
    const void* pixels = isFloat ? static_cast<const void*>(floats_.data()) : static_cast<const void*>(bytes_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first upload sends the whole image, which covers any pending rectangle as well.
    if (!gpuStorage_) {
        // Half floats on the GPU: GL ES 3.0 cannot filter 32-bit float textures, and a texture
        // it cannot filter samples as black.
        glTexImage2D(GL_TEXTURE_2D, 0, isFloat ? GL_RGBA16F : GL_RGBA8, width_, height_, 0, GL_RGBA, type, pixels);
        gpuStorage_ = true;
    } else if (dirtyX0_ < dirtyX1_) {
        // `pixels` points at the start of the whole image, so GL is told the full row width and
        // how far to skip. For [8, 16) × [4, 6) in a texture 64 wide it starts at texel 4 × 64 + 8
        // = 264 and sends 8 × 2 texels.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, dirtyX0_);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, dirtyY0_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_, GL_RGBA, type, pixels);
        // Left set, these would shift the source of every later upload in this context.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    // Equal x values alone mark the rectangle as empty.
    dirtyX0_ = dirtyX1_ = 0;
    // Works on the bound texture, so it has to follow glBindTexture; the texture stays bound for
    // the caller.
    applySampler();
    return glName_;
}

} // namespace engine
