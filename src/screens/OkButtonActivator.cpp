/*
 * Waits for the step counter to reach the stage's total, then runs a chain of scale tweens: a
 * still wait, the growth, and taps switched on at the end. Each link starts from the completion of
 * the one before, so hiding can break the chain at any point by killing the transform's tweens.
 */
#include "screens/OkButtonActivator.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

using namespace engine;

void OkButtonActivator::awake() { _image = getComponent<Image>(); }

void OkButtonActivator::enableActivator() {
    if (_image) _image->setRaycastTarget(false);
    GameManager& manager = GameManager::Instance();
    // The limit is read afresh at each step: with maxSteps 3, steps 0 to 2 are passed over and 3
    // triggers popIn. The subscription is tied to the game object.
    _stepDisposable = manager.currentStep.first([&manager](int step) { return step >= manager.maxSteps(); })
                          .subscribe([this](int) { popIn(); })
                          .addTo(gameObject());
}

void OkButtonActivator::popIn() {
    gameObject().setActive(true);
    transform().setLocalScale(glm::vec3(0.0f));
    // The wait is a scale tween too, so that hideSelf stops it like the growth.
    tweenScale(transform(), 0.0f, POP_DELAY).onComplete([this] { grow(); });
}

void OkButtonActivator::grow() {
    _onPopIn.invoke();
    tweenScale(transform(), 1.0f, POP_SECONDS).setEase(Ease::OutBack).onComplete([this] {
        if (_image) _image->setRaycastTarget(true);
    });
}

void OkButtonActivator::hideSelf() {
    if (_image) _image->setRaycastTarget(false);
    // Killed during the wait, grow never runs: _onPopIn stays silent and taps stay off.
    Tween::killAll(transform());
    tweenScale(transform(), 0.0f, 0.2f).setEase(Ease::OutCubic).onComplete([this] { _onHideComplete.invoke(); });
}
