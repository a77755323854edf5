/*
 * Brings the stored sound choice into `isOn` and onto the switch at start, then writes each new
 * choice to both the preferences and the flag.
 */
#include "settings/ToggleSound.h"

#include "core/PrefKey.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Toggle.h"

void ToggleSound::awake() { _toggle = getComponent<engine::Toggle>(); }

void ToggleSound::start() {
    isOn = engine::Prefs::getInt(PrefKey::sound, 1) > 0;
    if (_toggle) _toggle->setIsOnWithoutNotify(isOn);
}

void ToggleSound::toggleSound(bool newValue) {
    engine::Prefs::setInt(PrefKey::sound, newValue ? 1 : 0);
    isOn = newValue;
}
