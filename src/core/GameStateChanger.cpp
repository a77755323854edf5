/*
 * Writes the component's chosen state into the manager's reactive state.
 */
#include "core/GameStateChanger.h"

#include "core/GameManager.h"

void GameStateChanger::changeGameState() { GameManager::Instance().gameState.setValue(_newGameState); }
