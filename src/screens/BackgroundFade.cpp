/*
 * Runs a 0.33 s alpha tween on the object's own image in either direction and fires the matching
 * hook when it ends; without an image neither hook fires.
 */
#include "screens/BackgroundFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void BackgroundFade::awake() { _bgImage = getComponent<Image>(); }

void BackgroundFade::showBG() {
    gameObject().setActive(true);
    if (!_bgImage) return;
    // Starts from clear black, so a show fades up from alpha 0 whatever the last hide left.
    _bgImage->setColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    tweenFade(*_bgImage, SHOWN_ALPHA, 0.33f).setEase(Ease::OutSine).onComplete([this] { _onShowComplete.invoke(); });
}

void BackgroundFade::hideBG() {
    if (!_bgImage) return;
    tweenFade(*_bgImage, 0.0f, 0.33f).setEase(Ease::OutSine).onComplete([this] { _onHideComplete.invoke(); });
}
