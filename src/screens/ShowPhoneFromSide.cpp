/*
 * Both directions tween the anchored x alone over `_duration`, and each tells its own hook when it
 * ends.
 */
#include "screens/ShowPhoneFromSide.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void ShowPhoneFromSide::showPhone() {
    if (!_rt) return;
    _rt->setLocalScale(glm::vec3(1.0f));
    // Sets the height too: the tween never touches y, so the panel stays at `_originalPosition.y`.
    _rt->setAnchoredPosition({_originalPosition.x, _originalPosition.y});
    tweenAnchorPosX(*_rt, 0.0f, _duration).setEase(Ease::OutSine).onComplete([this] { _onComplete.invoke(); });
}

void ShowPhoneFromSide::hidePhone() {
    if (!_rt) return;
    tweenAnchorPosX(*_rt, HIDDEN_X, _duration).setEase(Ease::OutSine).onComplete([this] { _onHideComplete.invoke(); });
}
