/*
 * Converts sprite pixels to texture coordinates and wraps a whole texture as a sprite.
 */
#include "engine/ui/Sprite.h"

namespace engine {

glm::vec2 Sprite::uvAt(glm::vec2 pixel) const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0.0f, 0.0f};
    const glm::vec2 texSize(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Pixel 32 of a sprite starting at 64 in a texture 256 wide gives (64 + 32) / 256 = 0.375.
    return (pixelRect.min + pixel) / texSize;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture2D> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = name.empty() && texture ? texture->name() : std::move(name);
    if (texture) s->pixelRect = {{0.0f, 0.0f}, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}};
    // Moved last, because the name and size above are read from it.
    s->texture = std::move(texture);
    return s;
}

} // namespace engine
