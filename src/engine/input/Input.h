#pragma once
// Input — the process's pointer input: what the window reports, or what a test or the bot injects.
#include "engine/input/PointerEvent.h"

namespace engine {

class Input {
public:
    // With multi-touch off only the first finger down is tracked; others are ignored until it lifts.
    static void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    static bool multiTouchEnabled() { return multiTouch_; }

    // Entry point of every pointer event, from the window or injected.
    static void handlePointerEvent(const PointerEvent& event);

private:
    static inline bool multiTouch_ = true;
};

} // namespace engine
