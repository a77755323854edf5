#include "core/OnGameStateChange.h"

#include "core/GameManager.h"

void OnGameStateChange::start() {
    auto& state = GameManager::Instance().gameState;
    const GameState chosen = _gameState;
    // A weak self: the component may go before the object its subscriptions are tied to.
    const engine::Ref<OnGameStateChange> self(this);
    if (_onGameStateMatch.sceneListenerCount() > 0)
        state.where([chosen](GameState s) { return s == chosen; })
            .subscribe([self](GameState) { if (self) self->_onGameStateMatch.invoke(); })
            .addTo(gameObject());
    if (_onGameStateNOTMatch.sceneListenerCount() > 0)
        state.where([chosen](GameState s) { return s != chosen; })
            .subscribe([self](GameState) { if (self) self->_onGameStateNOTMatch.invoke(); })
            .addTo(gameObject());
}
