#include "screens/ContrastRim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Lightness (0..1) above which a colour needs a darker rim on white, and below which it needs a
// lighter one on a dark ground; the rim fades in over the band next to each.
constexpr float PALE_FROM = 0.72f;
constexpr float PALE_FULL = 0.90f;
constexpr float DARK_FROM = 0.28f;
constexpr float DARK_FULL = 0.12f;
constexpr float DARKEN = 0.30f;  // a pale colour's rim: its own shade, this much darker
constexpr float LIGHTEN = 0.45f; // a dark colour's rim: this much of the way to white

float ramp(float from, float full, float x) { return std::clamp((x - from) / (full - from), 0.0f, 1.0f); }

} // namespace

Color ContrastRim::rimColorFor(const Color& c) {
    // Perceived lightness of the display colour (the rec. 601 weights on the encoded values).
    const float lightness = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    if (lightness >= PALE_FROM) {
        const float k = 1.0f - DARKEN;
        return {c.r * k, c.g * k, c.b * k, c.a * ramp(PALE_FROM, PALE_FULL, lightness)};
    }
    if (lightness <= DARK_FROM) {
        auto up = [](float v) { return v + (1.0f - v) * LIGHTEN; };
        return {up(c.r), up(c.g), up(c.b), c.a * ramp(DARK_FROM, DARK_FULL, lightness)};
    }
    return {c.r, c.g, c.b, 0.0f};
}

ContrastRim& ContrastRim::add(Image& swatch, float thickness, int cornerRadius) {
    RectTransform& rt = RectTransform::create("Rim", &swatch.transform());
    rt.stretchToParent();
    auto& rim = rt.gameObject().addComponent<Image>();
    rim.setSprite(UiSprites::outline(cornerRadius, std::max(1, static_cast<int>(std::lround(thickness)))));
    rim.setType(Image::Type::Sliced);
    rim.setRaycastTarget(false);
    rim.setColor(rimColorFor(swatch.color()));
    return rt.gameObject().addComponent<ContrastRim>(swatch, rim);
}

void ContrastRim::lateUpdate() {
    const Color& c = _swatch->color();
    if (c == _shownFor) return;
    _shownFor = c;
    _rim->setColor(rimColorFor(c));
}
