#pragma once
// Button — a selectable that calls its click listeners.
//
//   button.onClick().addListener([] { SoundEventPlayer::play("Click"); });
#include "engine/core/EventHook.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    EventHook<>& onClick() { return onClick_; }
    // Clicks as a finger would (the bot, tests): only when interactable and active.
    void click();

protected:
    void performClick() override { onClick_.invoke(); }

private:
    EventHook<> onClick_;
};

} // namespace engine
