/*
 * Adds the sound beside the listeners a button already has; the listener captures nothing, so it
 * does not depend on this component staying alive.
 */
#include "settings/ButtonSoundAttatcher.h"

#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void ButtonSoundAttatcher::awake() {
    for (engine::Button* button : gameObject().getComponentsInChildren<engine::Button>(true))
        button->onClick().addListener([] { engine::SoundEventPlayer::play("Click"); });
}
