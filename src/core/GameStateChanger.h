#pragma once
// GameStateChanger — sets the game state when a hook wired in the scene calls it (buttons, and
// the hooks of other components). Every state change but TITLE comes through one of these.
#include "core/GameState.h"
#include "engine/core/Component.h"

class GameStateChanger : public engine::Component {
public:
    GameState _newGameState = GameState::TITLE; // set in the editor

    void changeGameState();
};
