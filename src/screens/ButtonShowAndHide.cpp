/*
 * Scales the button between 0 and 1 over 0.2 s. Both calls switch the image's raycast flag off
 * first, and only the end of a show's tween switches it back on.
 */
#include "screens/ButtonShowAndHide.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

using namespace engine;

void ButtonShowAndHide::awake() { _image = getComponent<Image>(); }

void ButtonShowAndHide::showButton() {
    if (_image) _image->setRaycastTarget(false);
    transform().setLocalScale(glm::vec3(0.0f));
    Tween::killAll(transform());
    tweenScale(transform(), 1.0f, 0.2f).setEase(Ease::OutBack).onComplete([this] {
        if (_image) _image->setRaycastTarget(true);
    });
}

void ButtonShowAndHide::hideButton() {
    if (_image) _image->setRaycastTarget(false);
    transform().setLocalScale(glm::vec3(1.0f));
    // A show still running would otherwise keep scaling against the new tween and turn taps back
    // on when it ended.
    Tween::killAll(transform());
    tweenScale(transform(), 0.0f, 0.2f).setEase(Ease::OutSine);
}
