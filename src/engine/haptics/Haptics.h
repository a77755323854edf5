#pragma once
// Haptics — the light-impact tap the game gives on a pour.
//
// `enabled` is the gate: while it is false `lightImpact` does nothing. The game's vibration
// switch is this very flag (`ToggleVibration::isOn` refers to it). A desktop has no vibration
// motor, so a request is only counted there; the count is how tests and headless runs see it.
namespace engine {

class Haptics {
public:
    static inline bool enabled = true;

    static void lightImpact();
    // Light-impact requests that passed the gate since start-up (or the last reset).
    static int lightImpactCount() { return lightImpacts_; }
    static void resetCount() { lightImpacts_ = 0; }

private:
    static inline int lightImpacts_ = 0;
};

} // namespace engine
