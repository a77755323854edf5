/*
 * Settles one list of targets in awake, then restarts the same fade on each of them, either from
 * onEnable or from a direct call.
 */
#include "screens/GraphicFadeIn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

GraphicFadeIn::GraphicFadeIn(Settings s)
    : _fadeWhenActivated(s.fadeWhenActivated), _isCascade(s.isCascade), _fadeValue(s.fadeValue),
      _duration(s.duration), _easing(s.easing), _targets(std::move(s.targets)) {}

void GraphicFadeIn::awake() {
    if (_isCascade) _targets = gameObject().getComponentsInChildren<Graphic>();
    else if (auto* own = getComponent<Graphic>()) _targets = {own};
}

void GraphicFadeIn::onEnable() {
    if (_fadeWhenActivated) fadeIn();
}

void GraphicFadeIn::fadeIn() {
    for (Graphic* target : _targets) {
        // A list handed in through the settings may hold null entries.
        if (!target) continue;
        target->setAlpha(0.0f);
        // A fade left over from an earlier activation would keep writing alpha against the new
        // one.
        Tween::killAll(*target);
        tweenFade(*target, _fadeValue, _duration).setEase(_easing);
    }
}
