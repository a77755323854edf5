#pragma once
// UiKit — builders for the UI's common pieces, so screens are assembled, not hand-placed quad by
// quad: a card with a soft shadow, a label, a pill button, an on/off switch, a fill bar.
//
// Each returns the piece's RectTransform (placed at its parent's centre; anchor and move it as
// needed) or its main component, which sits on the piece's own object together with the piece's
// image: a button's object carries its face image, a card's its rounded image (shadows are the
// image's underlays). Sizes are reference units; colours are the caller's.
#include "engine/core/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string_view>

namespace engine {

class Button;
struct Sprite;
class Image;
class RectTransform;
class Toggle;
class Transform;

class UiKit {
public:
    // A full-screen root canvas.
    static RectTransform& canvas(std::string_view name, int sortingOrder = 0);
    // A rounded rectangle; with `shadow` a soft shadow is drawn under it.
    static Image& panel(Transform& parent, std::string_view name, glm::vec2 size, const Color& color, int radius,
                        bool shadow = false);
    // A picture that ignores touches: `sprite` over `size`, tinted `color`.
    static Image& picture(Transform& parent, std::string_view name, std::shared_ptr<Sprite> sprite, glm::vec2 size,
                          const Color& color = Color::white());
    static Text& label(Transform& parent, std::string_view text, float size, const Color& color, glm::vec2 box,
                       bool bold = false, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A rounded button with a bold label, a darker lip under it and a soft shadow; the Button, its
    // face image (the raycast target and pressed look) and the label's parent are one object.
    static Button& button(Transform& parent, std::string_view name, std::string_view caption, glm::vec2 size,
                          const Color& color, const Color& textColor = Color::white());
    // An on/off switch: a pill track and a round knob.
    static Toggle& toggleSwitch(Transform& parent, std::string_view name, const Color& onColor, const Color& offColor);
    // A rounded track with a Filled image over it; returns the fill.
    static Image& fillBar(Transform& parent, std::string_view name, glm::vec2 size, const Color& track, const Color& fill);
    // `c` darker by `amount` (0..1), alpha kept.
    static Color shade(const Color& c, float amount);
};

} // namespace engine
