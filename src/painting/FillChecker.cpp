/*
 * Shows the fill score with two tweens that start together after a delay: one widens the bar, the
 * other counts the percentage up and fires _onFillComplete at its end. Both work from the ratio
 * copied at the call, so the Evaluation need not outlive it.
 */
#include "painting/FillChecker.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "painting/Evaluation.h"

#include <fmt/format.h>

std::string FillChecker::formatPercent(float percent) { return fmt::format("{:.1f}%", percent); }

void FillChecker::fillBarAndTest(const Evaluation& eval) {
    const float fill = eval.fillRatio;
    if (_rt) {
        _rt->setSizeDelta({BAR_MIN_WIDTH, BAR_HEIGHT});
        // A fill of 50 gives 50 × 0.01 × 780 + 40 + 20 = 450 units.
        engine::tweenSizeDelta(*_rt, {fill * 0.01f * BAR_SPAN + BAR_MIN_WIDTH + BAR_END_CAP, BAR_HEIGHT}, GROW_SECONDS)
            .setEase(engine::Ease::OutSine)
            .setDelay(START_SECONDS);
    }
    // Without this the last percentage would stand through the delay.
    if (_fillText) _fillText->setText("");
    engine::Ref<FillChecker> self(this);
    engine::Ref<engine::Text> label(_fillText);
    // The count belongs to this component, so its completion cannot outlive it.
    engine::tweenValue(*this, 0.0f, fill, COUNT_SECONDS, [label](float value) {
        if (engine::Text* text = label.get()) text->setText(formatPercent(value));
    })
        .setDelay(START_SECONDS)
        .onComplete([self] {
            if (FillChecker* checker = self.get()) checker->_onFillComplete.invoke();
        });
    if (_onFillStart.sceneListenerCount() > 0) engine::MainThread::run(onFillStartAfter(self, FILL_START_HOOK_SECONDS));
}

engine::Routine FillChecker::onFillStartAfter(engine::Ref<FillChecker> checker, float seconds) {
    co_await engine::waitSeconds(seconds);
    // The checker may be gone after the wait, so the reference is resolved only now.
    if (FillChecker* c = checker.get()) c->_onFillStart.invoke();
}
