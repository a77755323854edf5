#pragma once
// ColorRatioUIManager — the target-ratio bar: the stage's active target colours side by side,
// each as wide as its weight's share of the bar.
//
// The scene gives it its two end pieces (and any middle ones); more middle pieces are made from
// the template as stages need them, inserted right after the left end. Before its first frame
// the bar takes its own rectangle's width and puts its pieces in order (left end, middles, right
// end). `setupRatios` runs once the stage's record is current; pieces a stage does not use stay
// inactive. Colours with alpha 0 are not shown.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

#include <vector>

class ColorRatioUI;

class ColorRatioUIManager : public engine::Component {
public:
    ColorRatioUIManager(engine::ObjectTemplate middleTemplate, std::vector<ColorRatioUI*> colorRatios)
        : _middleTemplate(std::move(middleTemplate)), _colorRatios(std::move(colorRatios)) {}

    // Lays the current stage's active colours out over the bar. A cell wider than 80 % of the bar
    // gives up END_MARGIN so that a lone colour keeps a margin at both ends.
    void setupRatios();
    // One more middle piece from the template under this object, placed after the left end.
    void addNewColorRatio();

    // ---- inspection (tests, the scene) ----
    const std::vector<ColorRatioUI*>& colorRatios() const { return _colorRatios; }
    float totalWidth() const { return _totalWidth; }

protected:
    void start() override;

private:
    engine::ObjectTemplate _middleTemplate;
    std::vector<ColorRatioUI*> _colorRatios;
    float _totalWidth = 1100.0f; // until the first frame
};
