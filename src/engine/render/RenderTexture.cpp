/*
 * Creates a colour texture, a framebuffer around it and an optional depth renderbuffer, the first
 * time either drawing or sampling asks for them. The GL names count only while the context they
 * were made in is current, so every entry point checks that context first and builds anew after a
 * change. A context that refused the target is remembered and not tried again.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/window/GraphicsDevice.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

struct GLFormat {
    GLint internal;
    GLenum format;
    GLenum type;
};

GLFormat glFormatOf(RenderTextureFormat f) {
    switch (f) {
    case RenderTextureFormat::RGBAHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case RenderTextureFormat::RGHalf: return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
    case RenderTextureFormat::RHalf: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
    case RenderTextureFormat::RFloat: return {GL_R32F, GL_RED, GL_FLOAT};
    case RenderTextureFormat::RGBA8: break;
    }
    // RGBA8 ends here, as would a value outside the enum.
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

} // namespace

bool RenderTexture::canRender(RenderTextureFormat format) {
    return format != RenderTextureFormat::RFloat || GraphicsDevice::canReadFloatTargets();
}

// A zero or negative size becomes 1, so 0 x 256 makes a 1 x 256 target.
RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format, std::string name, bool depthBuffer)
    : Texture(width > 0 ? width : 1, height > 0 ? height : 1, std::move(name)), format_(format), depth_(depthBuffer) {}

RenderTexture::~RenderTexture() { release(); }

bool RenderTexture::isCreated() const { return texture_ != 0 && GraphicsDevice::owns(context_); }

bool RenderTexture::create() {
    if (isCreated()) return true;
    if (GraphicsDevice::owns(failedIn_)) return false; // said why already; every pass would ask again
    if (!GraphicsDevice::available()) {
        Log::errorf("render target \"{}\": no graphics context", name());
        return false;
    }
    texture_ = framebuffer_ = depthBuffer_ = 0; // names of a context that is gone
    const GLFormat f = glFormatOf(format_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, width_, height_, 0, f.format, f.type, nullptr);
    // The new texture object has none of the sampler state sent to an earlier one, so it is marked
    // for sending again.
    samplerDirty_ = true;
    applySampler();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (depth_) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Creation leaves the window's framebuffer bound, so a caller must bind the target after
    // asking for framebuffer(), not before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Set before the status check: release() deletes only names whose context it recognises, so
    // the failure path needs this to free what was just made.
    context_ = GraphicsDevice::context();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::errorf("render target \"{}\" ({}x{}): the device cannot draw into this format (status 0x{:x})", name(),
                    width_, height_, status);
        release();
        failedIn_ = GraphicsDevice::context();
        return false;
    }
    return true;
}

void RenderTexture::release() {
    // Names from another context are only forgotten, since the same numbers may belong to other
    // objects in the current one.
    if (GraphicsDevice::owns(context_)) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
    }
    texture_ = framebuffer_ = depthBuffer_ = 0;
    context_ = 0;
}

unsigned RenderTexture::framebuffer() {
    if (!isCreated() && !create()) return 0;
    return framebuffer_;
}

unsigned RenderTexture::bindForSampling() const {
    // Sampling is const to its callers, yet it may be the first use, so the GPU side is made here
    // too.
    if (!isCreated() && !const_cast<RenderTexture*>(this)->create()) return 0;
    glBindTexture(GL_TEXTURE_2D, texture_);
    applySampler();
    return texture_;
}

} // namespace engine
