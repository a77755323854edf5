#pragma once
// UiSprites — the built-in shapes the UI is made of, drawn in code into the UI atlas.
//
// All are white with anti-aliased alpha edges, to be tinted by the image's colour, and sliced
// (nine-slice borders) so one sprite serves every size: a rounded panel, a pill button (radius =
// half the height), a circle (a square at twice the radius), and the soft shadow under them.
// Each is made once per process and shared.
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

class UiSprites {
public:
    // A rounded rectangle with corners of `radius` pixels (0: a plain square).
    static std::shared_ptr<Sprite> rounded(int radius);
    // The outside of a rounded rectangle's corners (the inside clear): drawn over square-ended
    // content in the colour behind it, it rounds the content's corners without a stencil.
    static std::shared_ptr<Sprite> roundedCutout(int radius);
    // The rim of a rounded rectangle, `thickness` pixels wide inside its edge (the middle clear):
    // an outline around a swatch or a bar's piece.
    static std::shared_ptr<Sprite> outline(int radius, int thickness);
    // A blurred rounded rectangle: `radius` corners fading out over `blur` pixels beyond them.
    static std::shared_ptr<Sprite> softShadow(int radius, int blur);
    // A vertical ramp, opaque at the top and clear at the bottom (sheen and fades).
    static std::shared_ptr<Sprite> verticalFade();
    // A five-pointed star, `size` pixels across (ratings, sparkles).
    static std::shared_ptr<Sprite> star(int size);
};

} // namespace engine
