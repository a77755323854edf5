/*
 * Each helper adds a new component to the owner and sets its state, so repeated calls add further
 * ones.
 */
#include "scene/StateHooks.h"

#include "core/GameStateChanger.h"
#include "core/OnGameStateChange.h"
#include "engine/core/GameObject.h"

OnGameStateChange& onState(engine::GameObject& owner, GameState state) {
    auto& change = owner.addComponent<OnGameStateChange>();
    change._gameState = state;
    return change;
}

std::function<void()> changeStateTo(engine::GameObject& owner, GameState state) {
    auto& changer = owner.addComponent<GameStateChanger>();
    changer._newGameState = state;
    // Holds a reference to the component, so the call must not be made after the owner is
    // destroyed.
    return [&changer] { changer.changeGameState(); };
}
