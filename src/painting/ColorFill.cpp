/*
 * Draws one bar segment from fields that its owner sets; changes to startX or goalWidth show only
 * after updateFill, while init applies its reset directly.
 */
#include "painting/ColorFill.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ColorFill::init(const engine::Color& newColor) {
    _image->setColor(newColor);
    color = newColor;
    timeSpent = 0.0f;
    goalWidth = 0.0f;
    startX = 0.0f;
    _rt->setAnchoredPosition({0.0f, 0.0f});
    _rt->setSizeDelta({0.0f, SEGMENT_HEIGHT});
}

void ColorFill::updateFill() {
    _rt->setAnchoredPosition({startX, 0.0f});
    _rt->setSizeDelta({goalWidth, SEGMENT_HEIGHT});
}
