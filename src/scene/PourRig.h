#pragma once
// PourRig — what pouring adds to the tank rig: the dye splatter beside the solver, the stirring
// stick, and on the camera the touch controller with its ray caster and pouring-time recorder;
// and the INGAME hooks that run them, as the game's scene wires them.
#include "fluid/FluidSplatter.h"
#include "fluid/Stirrer.h"
#include "pouring/ColorRatioRecorder.h"
#include "pouring/DrawController.h"
#include "pouring/RaycastFromCamera.h"
#include "scene/TankRig.h"

class ColorFillUIManager;

struct PourRig {
    TankRig tank;
    FluidSplatter* splatter = nullptr;
    Stirrer* stirrer = nullptr;
    DrawController* drawController = nullptr;
    ColorRatioRecorder* recorder = nullptr;
};

// Adds the pouring parts to `tank` (built, not yet active) and the sticks; `bar` takes the pouring
// time (null: none is recorded). The stick starts parked and hidden.
PourRig buildPourRig(const TankRig& tank, ColorFillUIManager* bar);

// Entering INGAME starts the fluid, follows the colour turns and enables touch; leaving it
// disables touch and the turn followers and takes the stick away.
void wirePourHooks(const PourRig& rig);
