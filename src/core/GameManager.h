#pragma once
// GameManager — the one global game object: the game state every screen follows, the stage
// number, the step counter of the stage, the stage list and the coin wallet.
//
// A singleton data asset with frame hooks through a proxy, built before the first scene. Only
// its own code sets the state to TITLE (at creation and at each stage advance); every other
// change comes from GameStateChanger components wired in the scene.
#include "core/Coin.h"
#include "core/GameState.h"
#include "core/PaintableObject.h"
#include "core/SingletonBehaviourAsset.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

class GameManager : public SingletonBehaviourAsset<GameManager> {
public:
    GameManager() = default;

    engine::ReactiveProperty<GameState> gameState{GameState::TITLE};
    int stageNumber = 0; // index into the stage list; screens show stageNumber + 1
    engine::ReactiveProperty<int> currentStep{0}; // colour turns poured in this stage
    std::unique_ptr<Coin> coinManager;             // made in BehaviourAwake

    // The current stage's record. The stage list must not be empty (the loader refuses that).
    PaintableObject& currentPaintableObject() const;
    // How many colour turns the current stage has.
    int maxSteps() const;

    // One more colour turn poured (subscribers of currentStep are told).
    void proceedStep();
    // Starts the stage advance (0.4 to 0.8 s of game time, then the next stage) and returns at
    // once; every call advances once more. The stage it leads to is stored at once: the wait
    // stands still while a full-screen advert freezes time, and a run ended there must not send
    // the player back to a stage whose coins and lootbox step are already saved.
    void proceedStage();

    static void BeforeSceneLoad() { BuildSingletonInstance(); }
    void BehaviourAwake() override;

    // ---- editor data ----
    void setPaintableObjects(std::vector<std::shared_ptr<PaintableObject>> stages) { _paintableObjects = std::move(stages); }
    const std::vector<std::shared_ptr<PaintableObject>>& paintableObjects() const { return _paintableObjects; }
    int stageCount() const { return static_cast<int>(_paintableObjects.size()); }

private:
    engine::Routine delayedProceed();
    // Stores the stage the player is on once the pending advances are done.
    void saveStage() const;

    std::vector<std::shared_ptr<PaintableObject>> _paintableObjects;
    int _pendingAdvances = 0;
};
