/*
 * Covers the canvas with a flat peach panel, then adds a vertical-fade sprite tinted periwinkle
 * over it. The base has to be made first, and the demos' own displays are added after both.
 */
#include "scene/ScreenBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSprites.h"

using namespace engine;

void addScreenBackdrop(RectTransform& canvas) {
    Image& base = UiKit::panel(canvas, "Background", {0, 0}, Color(1.0f, 0.80f, 0.72f, 1.0f), 0);
    base.rectTransform().stretchToParent();
    base.setRaycastTarget(false);
    RectTransform& fadeRt = RectTransform::create("Sky", &canvas);
    fadeRt.stretchToParent();
    auto& fade = fadeRt.gameObject().addComponent<Image>();
    fade.setSprite(UiSprites::verticalFade());
    fade.setColor(Color(0.50f, 0.58f, 1.0f, 1.0f));
    fade.setRaycastTarget(false);
}
