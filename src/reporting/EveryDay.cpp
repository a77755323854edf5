/*
 * Builds the reporting object's three parts and wires both ready events to one check, so whichever
 * event comes second starts the access record.
 */
#include "reporting/EveryDay.h"

#include "engine/core/GameObject.h"

namespace Brisklane {

void EveryDay::awake() {
    engine::GameObject::dontDestroyOnLoad(gameObject());
    identifier = &gameObject().addComponent<Identifier>();
    identifier->onIdentifierReady.addListener([this] { OnIdentifierReady(); });
    referrer = &gameObject().addComponent<Referrer>();
    referrer->onReferrerReady.addListener([this] { OnReferrerReady(); });
    accessor = &gameObject().addComponent<Accessor>();
}

} // namespace Brisklane
