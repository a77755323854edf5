#pragma once
// StateHooks — the two scene pieces every screen of the game scene is bound with: an
// OnGameStateChange on an object, and a GameStateChanger to call from a button or another hook.
//
//   onState(obj, GameState::TITLE)._onGameStateMatch.bind([&] { ... });
//   button.onClick().bind(changeStateTo(obj, GameState::ORDER));
#include "core/GameState.h"

#include <functional>

namespace engine { class GameObject; }
class OnGameStateChange;

// A new OnGameStateChange on `owner`, watching `state`.
OnGameStateChange& onState(engine::GameObject& owner, GameState state);
// A new GameStateChanger on `owner` set to `state`; the returned call changes the state.
std::function<void()> changeStateTo(engine::GameObject& owner, GameState state);
