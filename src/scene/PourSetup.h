#pragma once
// PourSetup — the tank rig with everything a pour needs, built and wired in the one order that
// works: the tank, the pour's displays, the pouring parts recording into the displays' pour-time
// bar, then the INGAME hooks and the displays' game-state bindings. The game and the demos that
// pour all start from it.
//
//   PourSetup pour = buildPourSetup(UiKit::canvas("HudCanvas"));
//   EvaluateResult& evaluator = addEvaluator(pour);   // scenes that score the dip
//   pour.tank.tank->setActive(true);                  // once the tank's own components are added
#include "scene/PourHud.h"
#include "scene/PourRig.h"
#include "scene/TankRig.h"

class EvaluateResult;

namespace engine { class RectTransform; }

struct PourSetup {
    TankRig tank;
    PourHud hud;
    PourRig pour;
};

// Builds and wires the pour, its displays under `hudCanvas`. The tank is left inactive, so that
// callers can add their components to it before it wakes.
PourSetup buildPourSetup(engine::RectTransform& hudCanvas);

// An evaluator on the tank that reads the pour-time bar of `setup`; before the tank is activated.
EvaluateResult& addEvaluator(const PourSetup& setup);
