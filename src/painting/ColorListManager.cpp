/*
 * Pairs swatches with the stage's target colours by index, adding swatches through addNewColorList
 * when there are too few.
 */
#include "painting/ColorListManager.h"

#include "core/GameManager.h"
#include "painting/ColorList.h"
#include "painting/TemplatedList.h"

void ColorListManager::setupColorList() {
    const auto& targets = GameManager::Instance().currentPaintableObject().targetColors;
    // The loop indexes one swatch per target, so a false result ends the setup before it.
    if (!growAndHideAll(_colorLists, targets.size(), [this] { addNewColorList(); })) return;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        _colorLists[k]->gameObject().setActive(true);
        _colorLists[k]->setColor(targets[k].color);
    }
}

void ColorListManager::addNewColorList() {
    if (auto* swatch = instantiateItem<ColorList>(_colorListTemplate, &transform(), "ColorListManager"))
        _colorLists.push_back(swatch);
}
