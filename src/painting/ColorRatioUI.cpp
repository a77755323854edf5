/*
 * Fits one bar piece into its cell and ranks piece types for sorting.
 */
#include "painting/ColorRatioUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

// The enum's values put RIGHT before MIDDLE, so sorting needs its own order.
int rank(ColorRatioBarType type) {
    switch (type) {
    case ColorRatioBarType::LEFT: return 0;
    case ColorRatioBarType::MIDDLE: return 1;
    case ColorRatioBarType::RIGHT: return 2;
    }
    return 1;
}

} // namespace

void ColorRatioUI::fillRatio(const engine::Color& color, float startWidth, float cellWidth) {
    const bool end = _type != ColorRatioBarType::MIDDLE;
    // A left cell of 200 at 0 covers 18 to 200; a right cell of 200 at 800 covers 800 to 982.
    const float x = _type == ColorRatioBarType::LEFT ? END_MARGIN : startWidth;
    // A cell narrower than the margin (a weight near zero) would turn the piece inside out.
    const float width = end ? std::max(cellWidth - END_MARGIN, 0.0f) : cellWidth;
    _rt->setAnchoredPosition({x, _rt->anchoredPosition().y});
    _rt->setSizeDelta({width, _rt->sizeDelta().y});
    _colorImage->setColor(color);
}

int ColorRatioUI::CompareTo(const ColorRatioUI& obj) const { return rank(_type) - rank(obj._type); }
