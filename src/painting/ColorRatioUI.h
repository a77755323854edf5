#pragma once
// ColorRatioUI — one piece of the target-ratio bar: a rectangle the bar places and sizes, and the
// image that shows the piece's colour.
//
// The rectangle is anchored to the bar's left end with its pivot on the left. The end pieces stay
// END_MARGIN inside the bar's ends: the left one starts there, and both are that much narrower
// than their cell.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "painting/ColorRatioBarType.h"

namespace engine {
class Image;
class RectTransform;
}

class ColorRatioUI : public engine::Component {
public:
    ColorRatioUI(engine::RectTransform& rt, engine::Image& colorImage, ColorRatioBarType type = ColorRatioBarType::MIDDLE)
        : _type(type), _colorImage(&colorImage), _rt(&rt) {}

    static constexpr float END_MARGIN = 18.0f; // reference units

    // Shows `color` over the cell that starts at `startWidth` and is `cellWidth` wide (a cell is
    // never drawn narrower than nothing). The vertical position and height are kept.
    void fillRatio(const engine::Color& color, float startWidth, float cellWidth);
    // Orders pieces LEFT < MIDDLE < RIGHT: negative, zero or positive as with any comparison.
    int CompareTo(const ColorRatioUI& obj) const;

    ColorRatioBarType type() const { return _type; }
    engine::RectTransform& rect() const { return *_rt; }

private:
    ColorRatioBarType _type;
    engine::Image* _colorImage;
    engine::RectTransform* _rt;
};
