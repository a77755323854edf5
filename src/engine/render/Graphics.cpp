#include "engine/render/Graphics.h"

#include "engine/window/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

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

} // namespace

void Graphics::bindFullScreenGeometry() {
    FullScreen& fs = fullScreen();
    if (!GraphicsDevice::owns(fs.context)) {
        glGenVertexArrays(1, &fs.vao);
        fs.context = GraphicsDevice::context();
    }
    glBindVertexArray(fs.vao);
}

bool Graphics::blit(RenderTexture& target, const Material& material, int pass) {
    if (!GraphicsDevice::available() || !beginPass(target)) return false;
    if (!material.apply(pass)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    bindFullScreenGeometry();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool Graphics::blit(const Texture& source, RenderTexture& target) {
    Material* copy = copyMaterial();
    if (!copy) return false;
    // The copy material is shared; it refers to the source (without owning it) for this draw only.
    copy->setMainTexture(std::shared_ptr<Texture>(std::shared_ptr<Texture>{}, const_cast<Texture*>(&source)));
    const bool ok = blit(target, *copy, 0);
    copy->setMainTexture(nullptr);
    return ok;
}

void Graphics::clear(RenderTexture& target, const Color& color) {
    if (!GraphicsDevice::available() || !beginPass(target)) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::finish() {
    if (GraphicsDevice::available()) glFinish();
}

} // namespace engine
