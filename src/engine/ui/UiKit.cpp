/*
 * Assembles UI pieces by creating a RectTransform, adding components and setting sizes, colours
 * and sprites. Rounded pieces share one helper, shadows and the button's lip are underlays of the
 * piece's own image, and the larger builders reuse the smaller ones.
 */
#include "engine/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// The sprite is chosen by radius alone and the size comes from the rectangle; Sliced lets the
// middle stretch while the corners keep their shape.
Image& roundedImage(Transform& parent, std::string_view name, glm::vec2 size, const Color& color, int radius) {
    RectTransform& rt = RectTransform::create(std::string(name), &parent);
    rt.setSizeDelta(size);
    auto& image = rt.gameObject().addComponent<Image>();
    image.setSprite(UiSprites::rounded(radius));
    image.setType(Image::Type::Sliced);
    image.setColor(color);
    return image;
}

// A soft shadow under the image, a little lower than it.
void addShadow(Image& image, int radius, float drop) {
    // The blur goes into both the sprite and the underlay's last value, so the two change
    // together.
    constexpr int kBlur = 28;
    image.addUnderlay({UiSprites::softShadow(radius, kBlur), Color(0.05f, 0.05f, 0.2f, 0.28f), {0.0f, -drop},
                       static_cast<float>(kBlur)});
}

} // namespace

// An amount of 0.22 keeps 78 % of each channel, so 0.5 becomes 0.39. The amount is not clamped:
// above 1 the channels turn negative.
Color UiKit::shade(const Color& c, float amount) {
    const float k = 1.0f - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

RectTransform& UiKit::canvas(std::string_view name, int sortingOrder) {
    RectTransform& rt = RectTransform::create(std::string(name));
    rt.gameObject().addComponent<Canvas>().setSortingOrder(sortingOrder);
    return rt;
}

Image& UiKit::panel(Transform& parent, std::string_view name, glm::vec2 size, const Color& color, int radius, bool shadow) {
    Image& image = roundedImage(parent, name, size, color, radius);
    if (shadow) addShadow(image, radius, 14.0f);
    return image;
}

Image& UiKit::picture(Transform& parent, std::string_view name, std::shared_ptr<Sprite> sprite, glm::vec2 size, const Color& color) {
    auto& rt = RectTransform::create(std::string(name), &parent);
    rt.setSizeDelta(size);
    auto& image = rt.gameObject().addComponent<Image>();
    image.setSprite(std::move(sprite));
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

Text& UiKit::label(Transform& parent, std::string_view text, float size, const Color& color, glm::vec2 box, bool bold,
                   TextAnchor alignment) {
    // Only the object's name is cut to 24 bytes; the whole string is set as the text below.
    RectTransform& rt = RectTransform::create(std::string(text.substr(0, 24)), &parent);
    rt.setSizeDelta(box);
    auto& t = rt.gameObject().addComponent<Text>();
    t.setFont(bold ? Font::bold() : Font::regular());
    t.setFontSize(size);
    t.setColor(color);
    t.setText(text);
    t.setAlignment(alignment);
    // The raycaster passes over the letters, so a touch on a button's caption reaches the face
    // behind it.
    t.setRaycastTarget(false);
    return t;
}

Button& UiKit::button(Transform& parent, std::string_view name, std::string_view caption, glm::vec2 size,
                      const Color& color, const Color& textColor) {
    // Half the shorter side gives fully round ends: a 400 × 120 button gets radius 60.
    const int radius = static_cast<int>(std::min(size.x, size.y) * 0.5f);
    // The face is the button's own image: what a finger hits and what shows the press.
    Image& face = roundedImage(parent, name, size, color, radius);
    addShadow(face, radius, 18.0f);
    // The lip: the same shape, darker, a little lower — the button looks pressable.
    face.addUnderlay({nullptr, shade(color, 0.22f), {0.0f, -10.0f}, 0.0f});
    auto& button = face.gameObject().addComponent<Button>();
    button.setTargetGraphic(&face);
    // The caption's box is the whole face, and its size follows the height: 120 units high gives
    // letters of 50.4.
    Text& text = label(face.transform(), caption, size.y * 0.42f, textColor, size, true);
    text.setShadow(Color(0.0f, 0.0f, 0.0f, 0.18f), {0.0f, -4.0f});
    return button;
}

Toggle& UiKit::toggleSwitch(Transform& parent, std::string_view name, const Color& onColor, const Color& offColor) {
    // The numbers below depend on each other. The knob is 76 wide and travels 40 either way, so
    // its edge reaches 78 of the track's half-width of 88; the 10 left equals the margin above and
    // below it, (96 - 76) / 2. The radii 48 and 38 are half the heights.
    const glm::vec2 size(176.0f, 96.0f);
    Image& track = roundedImage(parent, name, size, onColor, 48);
    RectTransform& knob = RectTransform::create("Knob", &track.transform());
    knob.setSizeDelta({76.0f, 76.0f});
    auto& face = knob.gameObject().addComponent<Image>();
    face.setSprite(UiSprites::rounded(38));
    face.setType(Image::Type::Sliced);
    face.setRaycastTarget(false);
    auto& toggle = track.gameObject().addComponent<Toggle>();
    toggle.setTargetGraphic(&track);
    // This also paints the look at once, and as a toggle starts on, the knob begins at the right.
    toggle.setSwitchLook(&track, &knob, onColor, offColor, 40.0f);
    return toggle;
}

Image& UiKit::fillBar(Transform& parent, std::string_view name, glm::vec2 size, const Color& track, const Color& fill) {
    const int radius = static_cast<int>(size.y * 0.5f);
    Image& back = roundedImage(parent, name, size, track, radius);
    back.setRaycastTarget(false);
    Image& bar = roundedImage(back.transform(), "Fill", size, fill, radius);
    // From here the fill follows the track's rectangle, so resizing the track resizes both.
    bar.rectTransform().stretchToParent();
    // Replaces the Sliced type set by the helper. The caller gets this image, not the track, which
    // is its parent.
    bar.setType(Image::Type::Filled);
    bar.setRaycastTarget(false);
    return bar;
}

} // namespace engine
