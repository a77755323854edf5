/*
 * Fills the turn list from colorTurns, whose entries are indices into targetColors, so one colour
 * can appear in several items.
 */
#include "painting/ColorListUIManager.h"

#include "core/GameManager.h"
#include "painting/ColorListUI.h"
#include "painting/TemplatedList.h"

void ColorListUIManager::setupColorList() {
    const PaintableObject& stage = GameManager::Instance().currentPaintableObject();
    const std::size_t turns = stage.colorTurns.size();
    if (!growAndHideAll(_colorLists, turns, [this] { addNewColorList(); })) return;
    for (std::size_t k = 0; k < turns; ++k) {
        const auto target = static_cast<std::size_t>(stage.colorTurns[k]);
        _colorLists[k]->gameObject().setActive(true);
        // The item keeps k, the turn's position, to compare with the step: turns {2, 0} give item
        // 0 target 2. at() throws on an index out of range.
        _colorLists[k]->setColor(stage.targetColors.at(target).color, static_cast<int>(k));
    }
}

void ColorListUIManager::addNewColorList() {
    if (auto* item = instantiateItem<ColorListUI>(_colorListTemplate, &transform(), "ColorListUIManager"))
        _colorLists.push_back(item);
}
