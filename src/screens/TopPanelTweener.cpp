/*
 * Moves the panel between its placed and its hidden anchored position, using only x and y of the
 * two stored points.
 */
#include "screens/TopPanelTweener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void TopPanelTweener::awake() {
    _rt = dynamic_cast<RectTransform*>(&transform());
    // Must be read before `hideInstantly` moves the panel, or the hidden place would be taken for
    // the placed one.
    if (_rt) _origin = _rt->anchoredPosition3D();
    hideInstantly();
}

void TopPanelTweener::showInstantly() { if (_rt) _rt->setAnchoredPosition(glm::vec2(_origin)); }
void TopPanelTweener::hideInstantly() { if (_rt) _rt->setAnchoredPosition(glm::vec2(_destination)); }

void TopPanelTweener::showTweener() {
    if (!_rt) return;
    hideInstantly();
    tweenAnchorPos(*_rt, glm::vec2(_origin), 0.3f).setEase(Ease::OutBack);
}

void TopPanelTweener::hideTweener() {
    if (!_rt) return;
    showInstantly();
    tweenAnchorPos(*_rt, glm::vec2(_destination), 0.3f).setEase(Ease::OutCubic);
}
