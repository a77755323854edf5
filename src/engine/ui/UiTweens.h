#pragma once
// UiTweens — tweens of UI elements: a graphic's alpha or colour, a rectangle's anchored position
// or size, an image's fill.
//
// The element is the target: the tween dies with it, and Tween::killAll(element) stops it
// (position and size tweens belong to the RectTransform, like the transform tweens).
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Only the alpha moves; a colour change meanwhile is kept.
inline Tween tweenFade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return tweenAlpha(graphic, [g] { return g->color(); }, [g](const Color& c) { g->setColor(c); }, alpha, duration);
}

inline Tween tweenColor(Graphic& graphic, const Color& to, float duration) {
    Graphic* g = &graphic;
    return tweenTo(graphic, [g] { return g->color(); }, [g](const Color& c) { g->setColor(c); }, to, duration);
}

inline Tween tweenAnchorPos(RectTransform& rt, glm::vec2 to, float duration) {
    RectTransform* r = &rt;
    return tweenTo(rt, [r] { return r->anchoredPosition(); }, [r](glm::vec2 p) { r->setAnchoredPosition(p); }, to, duration);
}

inline Tween tweenAnchorPosX(RectTransform& rt, float x, float duration) {
    RectTransform* r = &rt;
    return tweenTo(rt, [r] { return r->anchoredPosition().x; },
                   [r](float v) { r->setAnchoredPosition({v, r->anchoredPosition().y}); }, x, duration);
}

inline Tween tweenSizeDelta(RectTransform& rt, glm::vec2 to, float duration) {
    RectTransform* r = &rt;
    return tweenTo(rt, [r] { return r->sizeDelta(); }, [r](glm::vec2 s) { r->setSizeDelta(s); }, to, duration);
}

inline Tween tweenFillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return tweenTo(image, [i] { return i->fillAmount(); }, [i](float f) { i->setFillAmount(f); }, to, duration);
}

} // namespace engine
