/*
 * Sends a texture's filter and wrap settings to GL, and only when they are flagged as changed.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

namespace engine {

void Texture::applySampler() const {
    if (!samplerDirty_) return;
    const GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrap_ == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // GL's default minifying filter expects mipmaps; a texture with a single level would be
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplerDirty_ = false;
}

} // namespace engine
