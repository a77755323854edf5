/*
 * Turns the step counter into colours: a subscription to the manager's counter looks up each step
 * in the current stage's turns and passes the colour on until the turns run out.
 */
#include "core/ColorTurns.h"

#include "core/GameManager.h"

engine::Color colorOfTurn(const PaintableObject& stage, int step) {
    if (step < 0 || static_cast<std::size_t>(step) >= stage.colorTurns.size()) return engine::Color::clear();
    const int target = stage.colorTurns[static_cast<std::size_t>(step)];
    if (target < 0 || static_cast<std::size_t>(target) >= stage.targetColors.size()) return engine::Color::clear();
    return stage.targetColors[static_cast<std::size_t>(target)].color;
}

engine::Subscription followColorTurns(std::function<void(const engine::Color&)> onTurn,
                                      std::function<void()> onAllPoured) {
    GameManager& manager = GameManager::Instance();
    // The limit is read afresh for each step. With three turns, steps 0, 1 and 2 give colours and
    // step 3 ends the stream.
    return manager.currentStep
        .takeWhile([&manager](const int& step) { return step < manager.maxSteps(); })
        .subscribe([&manager, onTurn = std::move(onTurn)](const int& step) {
            onTurn(colorOfTurn(manager.currentPaintableObject(), step));
        }, std::move(onAllPoured));
}
