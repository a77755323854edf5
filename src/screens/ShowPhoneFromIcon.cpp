#include "screens/ShowPhoneFromIcon.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void ShowPhoneFromIcon::start() {
    if (!_phoneIconTransfrom || !_rt) return;
    // The icon's point expressed as this panel's anchored position, so the panel grows out of the
    // icon at any window size (window pixels are not anchored units), lifted 50 units.
    const glm::vec3 placed = _rt->localPosition();
    _rt->setPosition(_phoneIconTransfrom->position());
    const glm::vec2 atIcon = _rt->anchoredPosition();
    _rt->setLocalPosition(placed);
    _originalPosition = {atIcon.x, atIcon.y + 50.0f, 0.0f};
}

void ShowPhoneFromIcon::showPhone() {
    if (!_rt) return;
    _rt->setAnchoredPosition({_originalPosition.x, _originalPosition.y});
    _rt->setLocalScale(glm::vec3(0.0f));
    if (_closeButton) _closeButton->setLocalScale(glm::vec3(0.0f));
    tweenAnchorPos(*_rt, {SHOWN_X, SHOWN_Y}, _duration).setEase(Ease::OutSine).onComplete([this] { _onComplete.invoke(); });
    tweenScale(*_rt, 1.0f, 0.25f).setEase(Ease::OutSine);
}

void ShowPhoneFromIcon::hidePhone() {
    if (!_rt) return;
    tweenScale(*_rt, 0.0f, _duration).setEase(Ease::OutSine);
    tweenAnchorPos(*_rt, {_originalPosition.x, _originalPosition.y}, 0.3f).setEase(Ease::OutSine);
}
