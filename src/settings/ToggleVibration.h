#pragma once
// ToggleVibration — the vibration switch of the settings panel and the process-wide flag.
//
// `isOn` is the haptics' own gate (a reference to it): while it is false the light-impact haptic
// does nothing. The stored choice ("VVIOSRIONS", 1 on / 0 off, default on) is applied when a
// ToggleVibration first runs; until then vibration is on.
#include "core/PrefKey.h"
#include "engine/haptics/Haptics.h"
#include "settings/StoredSwitch.h"

class ToggleVibration : public StoredSwitch {
public:
    static inline bool& isOn = engine::Haptics::enabled;

    ToggleVibration() : StoredSwitch(isOn, PrefKey::vibration) {}

    // Bound to the switch's value-changed hook: stores 1 or 0 and sets the flag.
    void toggleVibration(bool newValue) { store(newValue); }
};
