/*
 * Adds the pouring parts to an existing tank and ties them to the game state. The splatter goes on
 * the tank's object, while the raycaster, recorder and touch controller go on its camera; splatter
 * and controller share one stirrer. wirePourHooks needs the finished rig, as its hooks switch
 * those same parts on for INGAME and off for other states.
 */
#include "scene/PourRig.h"

#include "core/OnGameStateChange.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/StickContent.h"

PourRig buildPourRig(const TankRig& tank, ColorFillUIManager* bar) {
    PourRig rig;
    rig.tank = tank;

    // Built active so that it loads the saved stick at once (the lootbox asks for it), then
    // hidden: it comes in when stirring begins.
    auto& stick = engine::GameObject::create("Stirrer");
    // Kept inactive while it is assembled, so that the activation below finds the sticks and the
    // parked position already set.
    stick.setActive(false);
    stick.addComponent<engine::MeshFilter>();
    stick.addComponent<engine::MeshRenderer>();
    rig.stirrer = &stick.addComponent<Stirrer>();
    rig.stirrer->setStirrers(buildSticks());
    stick.transform().setPosition(rig.stirrer->parkedPosition);
    stick.setActive(true);
    stick.setActive(false);

    rig.splatter = &tank.tank->addComponent<FluidSplatter>();
    rig.splatter->setStirrer(rig.stirrer);

    engine::GameObject& camera = tank.camera->gameObject();
    auto& raycaster = camera.addComponent<RaycastFromCamera>();
    raycaster.targetCamera = tank.camera;
    // A mask with the tank layer's bit alone, so the ray is limited to that layer.
    raycaster.maskToInteract = 1 << TankRig::TANK_LAYER;
    rig.recorder = &camera.addComponent<ColorRatioRecorder>();
    rig.recorder->setColorFillManager(bar);
    rig.drawController = &camera.addComponent<DrawController>();
    rig.drawController->setStirrer(rig.stirrer);
    return rig;
}

void wirePourHooks(const PourRig& rig) {
    auto& hooks = engine::GameObject::create("PourStateHooks", &rig.tank.tank->transform());
    auto& onPour = hooks.addComponent<OnGameStateChange>();
    onPour._gameState = GameState::INGAME;
    // The hooks capture copies of the pointers, not `rig`, which may be gone by the time they run.
    FluidSimulation* sim = rig.tank.simulation;
    FluidSplatter* splatter = rig.splatter;
    ColorRatioRecorder* recorder = rig.recorder;
    DrawController* touch = rig.drawController;
    Stirrer* stirrer = rig.stirrer;
    // No hook here stops the solver when the pour ends; the dip still shows its live dye.
    onPour._onGameStateMatch.bind([sim] { sim->startSimulation(); });
    onPour._onGameStateMatch.bind([splatter] { splatter->enableSplatter(); });
    onPour._onGameStateMatch.bind([recorder] { recorder->subscribeTouchTimer(); });
    onPour._onGameStateMatch.bind([touch] { touch->enableTouch(); });
    onPour._onGameStateNOTMatch.bind([touch] { touch->disableTouch(); });
    onPour._onGameStateNOTMatch.bind([splatter] { splatter->disableSplatter(); });
    onPour._onGameStateNOTMatch.bind([recorder] { recorder->unsubscribeTouchTimer(); });
    onPour._onGameStateNOTMatch.bind([stirrer] {
        // The stick is inactive until stirring begins, so states reached without it skip the
        // hiding.
        if (stirrer->gameObject().activeSelf()) stirrer->hideStirrer();
    });
}
