/*
 * Runs full-screen material passes, copies and clears on render targets. The copying and
 * whole-target blits both end in the rectangle blit, which clips the area, binds the target,
 * applies the material, sets scissor and blending, and draws one triangle. beginPass() puts the GL
 * state at a known start, so the later steps only switch on what they need. The vertex array and
 * copy material are made on first use and kept.
 */
#include "engine/render/Graphics.h"

#include "engine/window/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

struct FullScreen {
    GLuint vao = 0;
    unsigned context = 0;
};

FullScreen& fullScreen() {
    static FullScreen fs;
    return fs;
}

// The copy blit's material, made from the built-in shader on first use.
Material* copyMaterial() {
    static std::shared_ptr<Material> material;
    if (!material)
        if (auto shader = Shader::find("Hidden/Blit")) material = std::make_shared<Material>(shader, "Blit");
    return material.get();
}

bool beginPass(RenderTexture& target) {
    const GLuint fbo = target.framebuffer();
    if (!fbo) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, target.width(), target.height());
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    return true;
}

// Cuts the rectangle to the target: x = -10 with width 30 becomes x = 0 with width 20. One lying
// wholly outside gets a zero or negative size, as x = 120, width 10 on a 100 wide target gives
// -20, which empty() catches.
PixelRect clip(const PixelRect& area, const RenderTexture& target) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.width, target.width()), y1 = std::min(area.y + area.height, target.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

void setBlend(const PassBlend& blend) {
    switch (blend.mode) {
    // beginPass() has already switched blending off.
    case PassBlend::Mode::Replace: return;
    case PassBlend::Mode::Add:
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_ONE, GL_ONE);
        return;
    case PassBlend::Mode::Over:
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendColor(0.0f, 0.0f, 0.0f, blend.layerAlpha);
        // The constant alpha set above scales only the source's alpha, not its colour. With s.a =
        // 0.5, layerAlpha = 0.8 and d.a = 1, the result is 0.5 * 0.8 + 1 * 0.5 = 0.9.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_CONSTANT_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
}

} // namespace

void Graphics::bindFullScreenGeometry() {
    FullScreen& fs = fullScreen();
    // A vertex array belongs to the context it was made in, so a new context needs a new one. The
    // initial context 0 is never owned, which makes the first call create it too.
    if (!GraphicsDevice::owns(fs.context)) {
        glGenVertexArrays(1, &fs.vao);
        fs.context = GraphicsDevice::context();
    }
    glBindVertexArray(fs.vao);
}

bool Graphics::blit(RenderTexture& target, const Material& material, int pass) {
    return blit(target, material, pass, PixelRect{0, 0, target.width(), target.height()});
}

bool Graphics::blit(RenderTexture& target, const Material& material, int pass, const PixelRect& area,
                    const PassBlend& blend) {
    const PixelRect clipped = clip(area, target);
    // Tested before the device, so an empty area succeeds even without a context, and glScissor is
    // never given a negative size.
    if (clipped.empty()) return true;
    if (!GraphicsDevice::available() || !beginPass(target)) return false;
    if (!material.apply(pass)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // The triangle still covers the whole target, so every texel inside the rectangle is shaded
    // exactly as by the full blit (a smaller quad would interpolate vUv from other corners).
    const bool partial = clipped.width < target.width() || clipped.height < target.height();
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clipped.x, clipped.y, clipped.width, clipped.height);
    }
    setBlend(blend);
    bindFullScreenGeometry();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (blend.mode != PassBlend::Mode::Replace) glDisable(GL_BLEND);
    if (partial) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Reached only after a draw, so empty areas and failed passes are not reported.
    if (observer_) observer_(target, clipped);
    return true;
}

bool Graphics::blit(const Texture& source, RenderTexture& target) {
    Material* copy = copyMaterial();
    if (!copy) return false;
    // The copy material is shared; it refers to the source (without owning it) for this draw only.
    copy->setMainTexture(std::shared_ptr<Texture>(std::shared_ptr<Texture>{}, const_cast<Texture*>(&source)));
    const bool ok = blit(target, *copy, 0);
    // The shared material outlives this call, so it must not keep a pointer to a source that may
    // be destroyed.
    copy->setMainTexture(nullptr);
    return ok;
}

void Graphics::clear(RenderTexture& target, const Color& color) {
    // glClear obeys the scissor test, which beginPass() turns off, so the whole target is filled.
    if (!GraphicsDevice::available() || !beginPass(target)) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::finish() {
    if (GraphicsDevice::available()) glFinish();
}

} // namespace engine
