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

Image& roundedImage(Transform& parent, std::string_view name, glm::vec2 size, const Color& color, int radius) {
    RectTransform& rt = RectTransform::create(std::string(name), &parent);
    rt.setSizeDelta(size);
    auto& image = rt.gameObject().addComponent<Image>();
    image.setSprite(UiSprites::rounded(radius));
    image.setType(Image::Type::Sliced);
    image.setColor(color);
    return image;
}

// A soft shadow under an element of `size`, a little lower than it.
void shadowUnder(Transform& parent, glm::vec2 size, int radius, float drop) {
    constexpr int kBlur = 28;
    RectTransform& rt = RectTransform::create("Shadow", &parent);
    rt.setSizeDelta(size + glm::vec2(2.0f * kBlur));
    rt.setAnchoredPosition({0.0f, -drop});
    auto& image = rt.gameObject().addComponent<Image>();
    image.setSprite(UiSprites::softShadow(radius, kBlur));
    image.setType(Image::Type::Sliced);
    image.setColor(Color(0.05f, 0.05f, 0.2f, 0.28f));
    image.setRaycastTarget(false);
}

} // namespace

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
    if (!shadow) return roundedImage(parent, name, size, color, radius);
    // A holder carries the position; the shadow and the panel sit in it, shadow first.
    RectTransform& holder = RectTransform::create(std::string(name), &parent);
    holder.setSizeDelta(size);
    shadowUnder(holder, size, radius, 14.0f);
    Image& face = roundedImage(holder, "Face", size, color, radius);
    face.rectTransform().stretchToParent();
    return face;
}

Text& UiKit::label(Transform& parent, std::string_view text, float size, const Color& color, glm::vec2 box, bool bold,
                   TextAnchor alignment) {
    RectTransform& rt = RectTransform::create(std::string(text.substr(0, 24)), &parent);
    rt.setSizeDelta(box);
    auto& t = rt.gameObject().addComponent<Text>();
    t.setFont(bold ? Font::bold() : Font::regular());
    t.setFontSize(size);
    t.setColor(color);
    t.setText(text);
    t.setAlignment(alignment);
    t.setRaycastTarget(false);
    return t;
}

Button& UiKit::button(Transform& parent, std::string_view name, std::string_view caption, glm::vec2 size,
                      const Color& color, const Color& textColor) {
    const int radius = static_cast<int>(std::min(size.x, size.y) * 0.5f);
    RectTransform& rt = RectTransform::create(std::string(name), &parent);
    rt.setSizeDelta(size);
    shadowUnder(rt, size, radius, 18.0f);
    // The lip: the same shape, darker, a little lower — the button looks pressable.
    Image& lip = roundedImage(rt, "Lip", size, shade(color, 0.22f), radius);
    lip.rectTransform().setAnchoredPosition({0.0f, -10.0f});
    lip.setRaycastTarget(false);
    Image& face = roundedImage(rt, "Face", size, color, radius);
    face.rectTransform().stretchToParent();
    // The face is what a finger hits and what shows the press; the button sits on the holder.
    auto& button = rt.gameObject().addComponent<Button>();
    button.setTargetGraphic(&face);
    Text& text = label(face.transform(), caption, size.y * 0.42f, textColor, size, true);
    text.setShadow(Color(0.0f, 0.0f, 0.0f, 0.18f), {0.0f, -4.0f});
    return button;
}

Toggle& UiKit::toggleSwitch(Transform& parent, std::string_view name, const Color& onColor, const Color& offColor) {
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
    toggle.setSwitchLook(&track, &knob, onColor, offColor, 40.0f);
    return toggle;
}

Image& UiKit::fillBar(Transform& parent, std::string_view name, glm::vec2 size, const Color& track, const Color& fill) {
    const int radius = static_cast<int>(size.y * 0.5f);
    Image& back = roundedImage(parent, name, size, track, radius);
    back.setRaycastTarget(false);
    Image& bar = roundedImage(back.transform(), "Fill", size, fill, radius);
    bar.rectTransform().stretchToParent();
    bar.setType(Image::Type::Filled);
    bar.setRaycastTarget(false);
    return bar;
}

} // namespace engine
