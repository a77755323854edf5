#pragma once
// ColorCheckerManager — the result's row of colour swatches, one per scored colour in order,
// each checked when its pouring ratio is within ACCEPTABLE_THRESHOLD of 1 (strictly: a ratio
// exactly 0.4 off keeps its star but gets no check).
//
// Swatches are made from the template under this object as needed and never removed; those a
// stage does not use stay inactive. The active ones are laid out as a centred row,
// `_spacing` apart.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

#include <vector>

class ColorChecker;
class Evaluation;

class ColorCheckerManager : public engine::Component {
public:
    static constexpr float ACCEPTABLE_THRESHOLD = 0.4f;

    // `colorCheckerTemplate` builds one swatch: an object carrying a ColorChecker.
    explicit ColorCheckerManager(engine::ObjectTemplate colorCheckerTemplate, float spacing = 200.0f)
        : _colorCheckerTemplate(std::move(colorCheckerTemplate)), _spacing(spacing) {}

    void setupColorCheckers(const Evaluation& eval);
    void addNewColorChecker();

    const std::vector<ColorChecker*>& colorCheckers() const { return _colorCheckerList; }

private:
    engine::ObjectTemplate _colorCheckerTemplate;
    float _spacing;
    std::vector<ColorChecker*> _colorCheckerList;
};
