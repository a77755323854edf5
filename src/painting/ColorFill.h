#pragma once
// ColorFill — one segment of the pour-time bar: a coloured rectangle whose left edge and width
// the bar sets, and the seconds poured on its colour in this stage.
//
// Made from a template whose root carries the segment's RectTransform (anchored to the left of
// its parent, pivot on the left, so `startX` is measured from the bar's left end) and its Image.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
}

class ColorFill : public engine::Component {
public:
    ColorFill(engine::RectTransform& rt, engine::Image& image) : _rt(&rt), _image(&image) {}

    engine::Color color;     // the target colour the segment shows
    float timeSpent = 0.0f;  // seconds poured on `color` in this stage
    float goalWidth = 0.0f;  // the segment's width, in the bar's units
    float startX = 0.0f;     // the segment's left edge

    // Shows `color` and forgets the time and the layout (an empty segment at the left end).
    void init(const engine::Color& color);
    // Puts the rectangle at (`startX`, 0), `goalWidth` × SEGMENT_HEIGHT.
    void updateFill();

    static constexpr float SEGMENT_HEIGHT = 100.0f; // reference units

private:
    engine::RectTransform* _rt;
    engine::Image* _image;
};
