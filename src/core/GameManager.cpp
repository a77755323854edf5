/*
 * A stage advance is stored first and carried out later: proceedStage counts it as pending and
 * saves the stage it leads to, then a routine waits, moves stageNumber on and resets the step and
 * the state. The start-up hook makes the wallet and brings the saved stage into range, for which
 * the stage list must already be filled.
 */
#include "core/GameManager.h"

#include "core/PrefKey.h"
#include "core/IndexGuards.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "screens/LoadingCover.h"

PaintableObject& GameManager::currentPaintableObject() const {
    return *_paintableObjects.at(static_cast<std::size_t>(wrapIndex(stageNumber, stageCount())));
}

int GameManager::maxSteps() const {
    return static_cast<int>(Instance().currentPaintableObject().colorTurns.size());
}

void GameManager::proceedStep() { currentStep.setValue(currentStep.value() + 1); }

void GameManager::proceedStage() {
    // Counted before saving, since saveStage adds the pending advances to stageNumber.
    ++_pendingAdvances;
    saveStage();
    engine::MainThread::run(delayedProceed());
}

void GameManager::BehaviourAwake() {
    engine::Log::setEnabled(false);
    engine::Input::setMultiTouchEnabled(false);
    engine::Application::setTargetFrameRate(120);
    gameState.setValue(GameState::TITLE);
    currentStep.setValue(0);
    coinManager = std::make_unique<Coin>();
    // A saved stage beyond the list (the list was shortened, or the value damaged) wraps round,
    // and goes back to the store in range, so the store always holds a playable stage.
    const int saved = engine::Prefs::getInt(PrefKey::stage, 0);
    stageNumber = wrapIndex(saved, stageCount());
    if (!engine::Prefs::hasKey(PrefKey::stage) || saved != stageNumber) engine::Prefs::setInt(PrefKey::stage, stageNumber);
}

void GameManager::saveStage() const {
    const int count = stageCount();
    // With 3 stages, stageNumber 2 and one pending advance, (2 + 1) % 3 stores 0. An empty list
    // would make the remainder divide by zero.
    engine::Prefs::setInt(PrefKey::stage, count > 0 ? (stageNumber + _pendingAdvances) % count : stageNumber);
}

engine::Routine GameManager::delayedProceed() {
    co_await engine::waitSeconds(engine::Random::range(0.4f, 0.8f));
    // One pending advance less and one stage more keep the stored stage the same while other
    // advances still wait.
    --_pendingAdvances;
    if (stageCount() > 0) stageNumber = (stageNumber + 1) % stageCount();
    saveStage();
    // Reset after stageNumber has moved and before the state changes, so subscribers told of TITLE
    // find the new stage at step 0.
    currentStep.setValue(0);
    gameState.setValue(GameState::TITLE);
    engine::Application::collectGarbage();
    LoadingCover::hideLoading();
}
