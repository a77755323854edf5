#pragma once
// ColorListManager — the row of order swatches: one ColorList per target colour of the stage,
// inactive (alpha 0) ones included, made from a template under this object as stages need them.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

#include <vector>

class ColorList;

class ColorListManager : public engine::Component {
public:
    explicit ColorListManager(engine::ObjectTemplate colorListTemplate) : _colorListTemplate(std::move(colorListTemplate)) {}

    // Shows the current stage's target colours; swatches beyond them stay inactive.
    void setupColorList();
    // One more swatch from the template, appended.
    void addNewColorList();

    const std::vector<ColorList*>& colorLists() const { return _colorLists; }

private:
    engine::ObjectTemplate _colorListTemplate;
    std::vector<ColorList*> _colorLists;
};
