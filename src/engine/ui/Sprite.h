#pragma once
// Sprite — a rectangle of a texture that images draw, with an optional nine-slice border.
//
// Sizes are texture pixels; one pixel is one reference unit at the native size. A border (left,
// bottom, right, top) keeps the corners of a sliced image at their native size while the middle
// stretches: that is how rounded panels and buttons scale to any size without blurring their
// corners.
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect pixelRect;          // in the texture, rows from the bottom
    glm::vec4 border{0.0f};  // left, bottom, right, top, in pixels

    glm::vec2 size() const { return pixelRect.size; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of a point given in pixels from the sprite's lower-left corner.
    glm::vec2 uvAt(glm::vec2 pixel) const;

    // The whole of `texture` (a picture made in code or loaded from PNG).
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture2D> texture, std::string name = {});
};

} // namespace engine
