#pragma once
// ToggleSound — the sound switch of the settings panel and the process-wide sound flag.
//
// `isOn` is the sound-event player's own gate (a reference to it), so setting it anywhere — the
// switch, the advert tracker behind a full-screen advert — silences or frees every sound event at
// once:  bool saved = ToggleSound::isOn; ToggleSound::isOn = false; ... ToggleSound::isOn = saved;
// The stored choice ("DDOOONNWWBO", 1 on / 0 off, default on) is applied when a ToggleSound first
// runs; until then sound is on.
#include "core/PrefKey.h"
#include "engine/audio/SoundEventPlayer.h"
#include "settings/StoredSwitch.h"

class ToggleSound : public StoredSwitch {
public:
    static inline bool& isOn = engine::SoundEventPlayer::enabled;

    ToggleSound() : StoredSwitch(isOn, PrefKey::sound) {}

    // Bound to the switch's value-changed hook: stores 1 or 0 and sets the flag.
    void toggleSound(bool newValue) { store(newValue); }
};
