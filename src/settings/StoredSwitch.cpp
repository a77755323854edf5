/*
 * Loads the choice at start and saves each change, keeping the stored value and the flag in step.
 */
#include "settings/StoredSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Toggle.h"

void StoredSwitch::awake() { _toggle = getComponent<engine::Toggle>(); }

void StoredSwitch::start() {
    _flag = engine::Prefs::getInt(_key, 1) > 0;
    // Set without notifying, so showing the stored choice does not set off the value-changed hook.
    if (_toggle) _toggle->setIsOnWithoutNotify(_flag);
}

void StoredSwitch::store(bool newValue) {
    engine::Prefs::setInt(_key, newValue ? 1 : 0);
    _flag = newValue;
}
