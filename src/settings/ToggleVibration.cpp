/*
 * Does the same for vibration: the stored choice is loaded at start, and each change goes to the
 * preferences and the flag together.
 */
#include "settings/ToggleVibration.h"

#include "core/PrefKey.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Toggle.h"

void ToggleVibration::awake() { _toggle = getComponent<engine::Toggle>(); }

void ToggleVibration::start() {
    // A missing key reads as 1, so on; zero or a negative number reads as off.
    isOn = engine::Prefs::getInt(PrefKey::vibration, 1) > 0;
    if (_toggle) _toggle->setIsOnWithoutNotify(isOn);
}

void ToggleVibration::toggleVibration(bool newValue) {
    engine::Prefs::setInt(PrefKey::vibration, newValue ? 1 : 0);
    isOn = newValue;
}
