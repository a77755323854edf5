/*
 * Tracks a press from pointerDown() to pointerUp(), with the graphic's look following the flag.
 * Turning interaction off or disabling the component drops the press, and a later pointerUp() then
 * does nothing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr Color kPressedTint{0.82f, 0.82f, 0.82f, 1.0f};
constexpr float kPressedScale = 0.95f;

} // namespace

void Selectable::awake() {
    if (!target_) target_ = getComponent<Graphic>();
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) cancelPress();
}

void Selectable::showPressed(bool pressed) {
    pressed_ = pressed;
    if (target_) target_->setPressedLook(pressed ? kPressedTint : Color::white(), pressed ? kPressedScale : 1.0f);
}

void Selectable::pointerDown() {
    if (interactable_ && isActiveAndEnabled()) showPressed(true);
}

void Selectable::pointerUp(bool over) {
    if (!pressed_) return;
    // The press ends before the click runs, so a click that disables this component has no press
    // left to cancel.
    showPressed(false);
    if (over && interactable_ && isActiveAndEnabled()) performClick();
}

void Selectable::cancelPress() {
    if (pressed_) showPressed(false);
}

} // namespace engine
