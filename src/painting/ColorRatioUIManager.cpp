/*
 * Divides the bar among the visible target colours by weight. setupRatios picks pieces by
 * position, so it depends on the order that start sorts into place and addNewColorRatio preserves:
 * left end first, right end last.
 */
#include "painting/ColorRatioUIManager.h"

#include "core/GameManager.h"
#include "engine/ui/RectTransform.h"
#include "painting/ColorRatioUI.h"
#include "painting/TemplatedList.h"

#include <algorithm>

namespace {

constexpr float kWideCell = 0.8f; // of the bar: a cell this wide gives up one end margin

} // namespace

void ColorRatioUIManager::start() {
    if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) _totalWidth = own->rect().size.x;
    std::stable_sort(_colorRatios.begin(), _colorRatios.end(),
                     [](const ColorRatioUI* a, const ColorRatioUI* b) { return a->CompareTo(*b) < 0; });
}

void ColorRatioUIManager::setupRatios() {
    std::vector<ColorRatio> entries;
    float sum = 0.0f;
    for (const ColorRatio& target : GameManager::Instance().currentPaintableObject().targetColors)
        if (target.color.a > 0.0f) {
            entries.push_back(target);
            // Hidden colours' weights stay out of the sum, so the visible ones still fill the bar.
            sum += target.weight;
        }
    const std::size_t n = entries.size();
    if (!growAndHideAll(_colorRatios, n, [this] { addNewColorRatio(); })) return;

    float start = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        // Weights that add up to nothing (all zero) share the bar evenly rather than dividing by zero.
        const float share = sum > 0.0f ? entries[k].weight / sum : 1.0f / static_cast<float>(n);
        float cell = share * _totalWidth;
        // At width 1100 a lone colour's cell shrinks to 1082; the left piece then starts at 18 and
        // ends at 1082.
        if (cell > kWideCell * _totalWidth) cell -= ColorRatioUI::END_MARGIN;
        // The last of several colours takes the right end: three colours on five pieces use
        // indices 0, 1 and 4.
        ColorRatioUI* piece = (n > 1 && k == n - 1) ? _colorRatios.back() : _colorRatios[k];
        piece->gameObject().setActive(true);
        piece->fillRatio(entries[k].color, start, cell);
        start += cell;
    }
}

void ColorRatioUIManager::addNewColorRatio() {
    auto* piece = instantiateItem<ColorRatioUI>(_middleTemplate, &transform(), "ColorRatioUIManager");
    if (!piece) return;
    // Inserting at index 1 leaves both ends in place without sorting again.
    const auto at = _colorRatios.empty() ? _colorRatios.end() : _colorRatios.begin() + 1;
    _colorRatios.insert(at, piece);
}
