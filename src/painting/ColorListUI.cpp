/*
 * Drives one turn item from the current step. The selection object's active state doubles as the
 * memory of whether this item was the previous turn.
 */
#include "painting/ColorListUI.h"

#include "core/GameManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

void ColorListUI::setColor(const engine::Color& color, int index) {
    _colorImage->setColor(color);
    _cover->gameObject().setActive(false);
    _checkmark->gameObject().setActive(false);
    _myIndex = index;
}

bool ColorListUI::isSelected() const { return _selection->activeSelf(); }

bool ColorListUI::isTicked() const { return _checkmark->gameObject().activeSelf() && _cover->gameObject().activeSelf(); }

void ColorListUI::start() {
    _stepDisposable = GameManager::Instance().currentStep.subscribe([this](const int& step) { onStep(step); });
}

void ColorListUI::onStep(int step) {
    // Has to be read before the selection is updated below: going from step 1 to 2, item 1 is
    // ticked here and item 2 becomes selected.
    if (_selection->activeSelf()) {
        _checkmark->gameObject().setActive(true);
        // Starts from zero so that the tween has a size to grow from.
        _checkmark->setLocalScale(glm::vec3(0.0f));
        engine::Tween pop = engine::tweenScale(*_checkmark, 1.0f, CHECK_SECONDS);
        if (_checkMarkCurve) pop.setEase(_checkMarkCurve);
        else pop.setEase(engine::Ease::OutBack);
        _cover->gameObject().setActive(true);
    }
    _selection->setActive(step == _myIndex);
}
