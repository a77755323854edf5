/*
 * Chains the builders so that each takes what an earlier one made; the HUD's pour-time bar goes to
 * the pour rig first and to the evaluator when a scene adds one.
 */
#include "scene/PourSetup.h"

#include "painting/ColorFillUIManager.h"
#include "painting/EvaluateResult.h"

PourSetup buildPourSetup(engine::RectTransform& hudCanvas) {
    PourSetup setup;
    setup.tank = buildTankRig();
    setup.hud = buildPourHud(hudCanvas);
    setup.pour = buildPourRig(setup.tank, setup.hud.colorFill);
    wirePourHooks(setup.pour);
    bindPourHudToGameState(setup.hud);
    return setup;
}

EvaluateResult& addEvaluator(const PourSetup& setup) {
    auto& evaluator = setup.tank.tank->addComponent<EvaluateResult>();
    evaluator._colorFillManager = setup.hud.colorFill;
    return evaluator;
}
