/*
 * Shows the tutorial only while no saved key exists, following the game state to appear and
 * disappear. Once destruction is enabled, a tap on the send button sets an animator trigger;
 * destrySelf then saves the key and removes the object.
 */
#include "screens/OrderTutorial.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"

void OrderTutorial::start() {
    // The key's presence counts, not its value.
    if (engine::Prefs::hasKey(SAVED_KEY)) {
        destrySelf();
        return;
    }
    GameManager::Instance()
        .gameState.subscribe([this](GameState state) {
            // Deactivating keeps the subscription, which is bound to the object's lifetime; ORDER
            // can therefore bring it back.
            if (state == GameState::TITLE) gameObject().setActive(false);
            else if (state == GameState::ORDER) gameObject().setActive(true);
            else if (state == GameState::INGAME) engine::Log::debug("Fill coloring area");
        })
        .addTo(gameObject());
}

void OrderTutorial::enableDestruction() {
    // The button outlives the tutorial; a weak handle keeps a tap after destrySelf harmless.
    if (!_sendBtn) return;
    engine::Ref<OrderTutorial> self(*this);
    _sendBtn->onClick().addListener([self] {
        if (OrderTutorial* tutorial = self.get()) tutorial->triggerDestruction();
    });
}

void OrderTutorial::triggerDestruction() {
    // Only sets the trigger; saving and removal are left to destrySelf.
    if (auto* animator = getComponent<engine::Animator>()) animator->setTrigger(engine::Animator::stringToHash("Dest"));
}

void OrderTutorial::destrySelf() {
    // Saved at removal, so a tutorial left before this point shows again at the next start.
    engine::Prefs::setInt(SAVED_KEY, 1);
    engine::GameObject::destroy(gameObject());
}
