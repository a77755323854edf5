/*
 * Plays the entrance and the exit around one rest position, read in `awake`; each direction first
 * kills the element's running tweens so the two never pull against each other.
 */
#include "screens/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void TweenAnimation::awake() {
    _rt = dynamic_cast<engine::RectTransform*>(&transform());
    // Has to be taken before the first `playForward`, which shifts the element away from it.
    if (_rt) _rest = _rt->anchoredPosition();
}

void TweenAnimation::playForward() {
    if (!_rt) return;
    engine::Tween::killAll(*_rt);
    // With rest (0, 50) and offset (0, -200) the element starts at (0, -150) and travels up to 50.
    _rt->setAnchoredPosition(_rest + _settings.fromOffset);
    _rt->setLocalScale(glm::vec3(_settings.fromScale));
    engine::tweenAnchorPos(*_rt, _rest, _settings.duration).setEase(_settings.easing);
    if (_settings.fromScale != 1.0f) engine::tweenScale(*_rt, 1.0f, _settings.duration).setEase(_settings.easing);
}

void TweenAnimation::playBackwards() {
    if (!_rt) return;
    // No jump to rest follows: an exit that interrupts the entrance starts from wherever the
    // element is.
    engine::Tween::killAll(*_rt);
    // Backwards the overshoot of an entrance would lead: the way out eases in instead.
    engine::tweenAnchorPos(*_rt, _rest + _settings.fromOffset, _settings.duration).setEase(engine::Ease::InCubic);
    if (_settings.fromScale != 1.0f) engine::tweenScale(*_rt, _settings.fromScale, _settings.duration).setEase(engine::Ease::InCubic);
}
