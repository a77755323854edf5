/*
 * Keeps a drawn position between 0 and 1 that chases the switch's value on every update, and
 * derives the track's tint and the knob's x from it. A normal change leaves the look to catch up
 * over later updates, while the silent setter and a new look jump straight to the end.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kSlideSeconds = 0.1f;

} // namespace

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged_.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    snapLook();
}

void Toggle::setSwitchLook(Image* track, RectTransform* knob, const Color& onColor, const Color& offColor, float knobTravel) {
    track_ = track;
    knob_ = knob;
    onColor_ = onColor;
    offColor_ = offColor;
    travel_ = knobTravel;
    snapLook();
}

// With the drawn position already on its target, the step in update() moves nothing, so that call
// only paints the final look.
void Toggle::snapLook() {
    shown_ = isOn_ ? 1.0f : 0.0f;
    update();
}

void Toggle::update() {
    const float target = isOn_ ? 1.0f : 0.0f;
    const float step = Time::unscaledDeltaTime() / kSlideSeconds;
    shown_ = shown_ < target ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
    const float eased = shown_ * shown_ * (3.0f - 2.0f * shown_);
    if (track_) track_->setColor(lerp(offColor_, onColor_, eased));
    if (knob_) knob_->setAnchoredPosition({-travel_ + 2.0f * travel_ * eased, knob_->anchoredPosition().y});
}

} // namespace engine
