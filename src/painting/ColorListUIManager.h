#pragma once
// ColorListUIManager — the turn list: one ColorListUI per colour turn of the stage, in pouring
// order, made from a template under this object as stages need them.
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

#include <vector>

class ColorListUI;

class ColorListUIManager : public engine::Component {
public:
    explicit ColorListUIManager(engine::ObjectTemplate colorListTemplate)
        : _colorListTemplate(std::move(colorListTemplate)) {}

    // Shows the current stage's turns, none done; items beyond them stay inactive.
    void setupColorList();
    // One more item from the template, appended.
    void addNewColorList();

    const std::vector<ColorListUI*>& colorLists() const { return _colorLists; }

private:
    engine::ObjectTemplate _colorListTemplate;
    std::vector<ColorListUI*> _colorLists;
};
