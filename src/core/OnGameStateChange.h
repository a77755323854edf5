#pragma once
// OnGameStateChange — fires scene-wired hooks when the game state is, or is not, a chosen state.
//
// Before its first frame it follows the state for each hook that has listeners bound in the
// scene (run-time listeners do not count); since the state replays its value, one of the two
// hooks fires at once. The subscriptions end with the component's scene object.
#include "core/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"

class OnGameStateChange : public engine::Component {
public:
    GameState _gameState = GameState::TITLE; // set in the editor
    engine::EventHook<> _onGameStateMatch;
    engine::EventHook<> _onGameStateNOTMatch;

protected:
    void start() override;
};
