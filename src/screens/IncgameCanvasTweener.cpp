/*
 * Moves the screen between two anchored positions and keeps the object's active flag and the
 * canvas's enabled flag in step with it. The animated calls first snap to the opposite end through
 * the instant ones, tween across, then let the matching instant call settle the final state.
 */
#include "screens/IncgameCanvasTweener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void IncgameCanvasTweener::awake() {
    _rt = dynamic_cast<RectTransform*>(&transform());
    _canvas = getComponent<Canvas>();
    // The position at awake becomes the shown one, so the screen must not have been moved to its
    // hidden place before then.
    if (_rt) _origin = _rt->anchoredPosition3D();
}

void IncgameCanvasTweener::showInstantly() {
    if (_rt) _rt->setAnchoredPosition(glm::vec2(_origin));
    gameObject().setActive(true);
    if (_canvas) _canvas->setEnabled(true);
}

void IncgameCanvasTweener::hideInstantly() {
    if (_rt) _rt->setAnchoredPosition(glm::vec2(_destination));
    gameObject().setActive(false);
    if (_canvas) _canvas->setEnabled(false);
}

void IncgameCanvasTweener::showAnimated() {
    if (!_rt || !_canvas || _canvas->enabled()) return;
    // Puts the screen at its destination so the slide starts there; this also switches object and
    // canvas off, hence the two calls that follow.
    hideInstantly();
    gameObject().setActive(true);
    _canvas->setEnabled(true);
    tweenAnchorPos(*_rt, glm::vec2(_origin), 0.3f).setEase(Ease::OutCubic).onComplete([this] { showInstantly(); });
}

void IncgameCanvasTweener::hideAnimated() {
    if (!_rt || !_canvas || !_canvas->enabled()) return;
    showInstantly();
    // The screen stays active while it slides and is switched off only at the end.
    tweenAnchorPos(*_rt, glm::vec2(_destination), 0.5f).setEase(Ease::OutCubic).onComplete([this] { hideInstantly(); });
}
