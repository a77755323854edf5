#pragma once
// ButtonSoundAttatcher — gives every button below it, inactive ones included, a "Click" through
// the sound-event player (so clicks obey the sound switch). Buttons added later get none.
#include "engine/core/Component.h"

class ButtonSoundAttatcher : public engine::Component {
protected:
    void awake() override;
};
