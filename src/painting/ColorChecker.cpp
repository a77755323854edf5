/*
 * Colours a swatch and animates its check mark, staggered by the swatch's index. The colour image
 * and the mark are both optional.
 */
#include "painting/ColorChecker.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

void ColorChecker::setColorAndLikeness(const engine::Color& color, bool isAcceptable, int index) {
    gameObject().setActive(true);
    if (_checkMark) _checkMark->setActive(false);
    if (_colorImage) _colorImage->setColor(color);
    showCheckmark(isAcceptable, static_cast<float>(index) * CHECK_INTERVAL_SECONDS);
}

void ColorChecker::showCheckmark(bool isAcceptable, float delay) {
    if (!_checkMark) return;
    _checkMark->setActive(isAcceptable);
    if (!isAcceptable) return;
    // An active mark at scale zero stays invisible through the delay. For index 2 the pop starts
    // at 2 × 0.5 + 0.3 = 1.3 s.
    _checkMark->transform().setLocalScale(glm::vec3(0.0f));
    engine::tweenScale(_checkMark->transform(), 1.0f, CHECK_POP_SECONDS)
        .setEase(engine::Ease::OutBack)
        .setDelay(delay + CHECK_DELAY_SECONDS);
}
