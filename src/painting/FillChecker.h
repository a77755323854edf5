#pragma once
// FillChecker — the result's fill-percentage bar: from 3 s after the evaluation the bar grows to
// the fill ratio over 2 s while its label counts 0.0% → fill% over 1.7 s; `_onFillComplete`
// fires when the count ends (4.7 s), `_onFillStart` at 4 s when the scene binds it.
//
// The bar runs from BAR_MIN_WIDTH (nothing yet) through BAR_MIN_WIDTH + BAR_END_CAP at 0 % to
// BAR_MIN_WIDTH + BAR_END_CAP + BAR_SPAN at 100 % (width 60 to 840 reference units).
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/routine/Routine.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine
class Evaluation;

class FillChecker : public engine::Component {
public:
    static constexpr float BAR_HEIGHT = 193.0f;
    static constexpr float BAR_MIN_WIDTH = 40.0f;
    static constexpr float BAR_END_CAP = 20.0f;
    static constexpr float BAR_SPAN = 780.0f;
    static constexpr float START_SECONDS = 3.0f;
    static constexpr float GROW_SECONDS = 2.0f;
    static constexpr float COUNT_SECONDS = 1.7f;
    static constexpr float FILL_START_HOOK_SECONDS = 4.0f;

    engine::RectTransform* _rt = nullptr; // scene-set: the bar
    engine::Text* _fillText = nullptr;    // scene-set: the percentage
    engine::EventHook<> _onFillComplete;  // bound in the scene
    engine::EventHook<> _onFillStart;     // bound in the scene

    void fillBarAndTest(const Evaluation& eval);
    // Waits `seconds`, then fires `_onFillStart`.
    static engine::Routine onFillStartAfter(engine::Ref<FillChecker> checker, float seconds);

    // "50.0%": the percentage with one decimal.
    static std::string formatPercent(float percent);
};
