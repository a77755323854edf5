/*
 * Turns an evaluation's colour ratios into a row of swatches. It grows the pool to the number of
 * colours, hides the whole pool, then places and fills one swatch per colour, whose
 * setColorAndLikeness call makes it active again.
 */
#include "painting/ColorCheckerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "painting/ColorChecker.h"
#include "painting/Evaluation.h"

#include <cmath>

void ColorCheckerManager::addNewColorChecker() {
    engine::GameObject& made = engine::instantiate(_colorCheckerTemplate, &transform());
    if (auto* checker = made.getComponent<ColorChecker>()) _colorCheckerList.push_back(checker);
    else engine::Log::error("ColorCheckerManager: the checker template makes no ColorChecker");
}

void ColorCheckerManager::setupColorCheckers(const Evaluation& eval) {
    const std::size_t n = eval.colorRatioDict.size();
    while (_colorCheckerList.size() < n) {
        const std::size_t before = _colorCheckerList.size();
        addNewColorChecker();
        if (_colorCheckerList.size() == before) return; // a broken template would loop forever
    }
    // Clears what a longer earlier row left behind.
    for (ColorChecker* checker : _colorCheckerList) checker->gameObject().setActive(false);

    int k = 0;
    for (const auto& [color, ratio] : eval.colorRatioDict) {
        ColorChecker& checker = *_colorCheckerList[static_cast<std::size_t>(k)];
        // Centres the row on zero: three swatches at spacing 200 land at -200, 0 and 200, two at
        // -100 and 100.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&checker.transform()))
            rt->setAnchoredPosition({(static_cast<float>(k) - 0.5f * static_cast<float>(n - 1)) * _spacing, 0.0f});
        // A ratio of 0.7 is 0.3 off and gets its mark; 1.5 is 0.5 off and does not.
        checker.setColorAndLikeness(color, std::abs(1.0f - ratio) < ACCEPTABLE_THRESHOLD, k);
        ++k;
    }
}
