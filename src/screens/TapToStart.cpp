/*
 * Keeps the finger-down registrations as a stack, so enables and disables must pair up; a disable
 * with none left does nothing.
 */
#include "screens/TapToStart.h"

#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void TapToStart::enableTapToStart() {
    _tapSubscriptions.push_back(
        engine::Input::onFingerDown([this](const engine::Finger& f) { tapToStartCallback(f); }).addTo(gameObject()));
}

void TapToStart::disableTapToStart() {
    if (!_tapSubscriptions.empty()) _tapSubscriptions.pop_back();
}

void TapToStart::tapToStartCallback(const engine::Finger& finger) {
    // A touch on the UI is ignored but uses nothing up: the registration stays for the next one.
    if (finger.isOverGui) return;
    _onTap.invoke();
    engine::SoundEventPlayer::play("Swoop");
}
