/*
 * Writes the text only when asked: after the game manager's stage number changes, the label needs
 * another `setStageNumber` call.
 */
#include "screens/StageNumberLabel.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

void StageNumberLabel::awake() { _label = getComponent<engine::Text>(); }

void StageNumberLabel::setStageNumber() {
    if (_label) _label->setText(std::string(prefix_) + std::to_string(GameManager::Instance().stageNumber + 1));
}
