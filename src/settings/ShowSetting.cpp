/*
 * Runs each action as two parallel tweens, the background's alpha and the paper's vertical scale.
 * The follow-up hangs on the delayed one, which ends last at 0.05 + 0.25 = 0.3 s: the paper when
 * opening, the background when closing.
 */
#include "settings/ShowSetting.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

// The tweens belong to the panel's pieces, which may be other objects than this one: their
// completions hold this component weakly.

void ShowSetting::killRunningTweens() {
    _bgTween.kill();
    _paperTween.kill();
}

void ShowSetting::showSetting() {
    killRunningTweens();
    _onShow.invoke();
    if (_bg) {
        _bg->setColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
        _bgTween = tweenFade(*_bg, BG_ALPHA, 0.25f).setEase(Ease::OutSine);
    }
    if (_paperRT) {
        // Folded flat: only y starts at 0, so the sheet keeps its full width.
        _paperRT->setLocalScale({1.0f, 0.0f, 1.0f});
        _paperTween = tweenScale(*_paperRT, glm::vec3(1.0f), 0.25f).setDelay(0.05f).setEase(Ease::OutBack).onComplete([self = Ref(this)] {
            if (self && self->_coverImage) self->_coverImage->setRaycastTarget(false);
        });
    }
}

void ShowSetting::closeSetting() {
    killRunningTweens();
    // Unlike opening, closing sets no start values, so a half-open panel closes from where it
    // stands.
    if (_bg)
        _bgTween = tweenFade(*_bg, 0.0f, 0.25f).setDelay(0.05f).setEase(Ease::InSine).onComplete([self = Ref(this)] {
            if (self) self->_onClose.invoke();
        });
    if (_paperRT) _paperTween = tweenScale(*_paperRT, glm::vec3(1.0f, 0.0f, 1.0f), 0.25f).setEase(Ease::InSine);
    // Blocks touches at once, not when the close ends; the next completed opening lifts it.
    if (_coverImage) _coverImage->setRaycastTarget(true);
}
