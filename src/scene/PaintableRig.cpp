/*
 * Assembles the preview object and the object to be dipped, and ties them to the game's states.
 * Building comes first and returns a struct of pointers; wiring then adds listeners that show the
 * preview on ORDER, hide it on TITLE and INGAME, and play the dip on EVLUATE. The dip is a routine
 * of timed moves that ends by stopping the fluid simulation and painting the object.
 */
#include "scene/PaintableRig.h"

#include "core/OnGameStateChange.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/tween/TransformTweens.h"
#include "fluid/FluidSimulation.h"
#include "painting/GyroRotation.h"
#include "painting/PaintableObjectBehaviour.h"
#include "painting/PaintableObjectLoader.h"
#include "painting/PreviewObject.h"
#include "painting/SkyboxColorSetter.h"
#include "scene/SkyColors.h"

void DipChoreography::play() {
    // Drops a run still in progress, so two sequences never steer the object at once.
    engine::stopAllRoutines(*this);
    engine::startRoutine(*this, sequence());
}

engine::Routine DipChoreography::sequence() {
    engine::Transform& object = dip_->transform();
    engine::tweenMove(object, OVER_TANK, TO_TANK_SECONDS).setEase(engine::Ease::InOutSine);
    // The tween runs on its own, so the routine waits for the same duration before the next step;
    // change the two together.
    co_await engine::waitSeconds(TO_TANK_SECONDS);
    dip_->rollUpsideDown();
    co_await engine::waitSeconds(PaintableObjectBehaviour::ROLL_SECONDS);
    engine::tweenMove(object, {0.0f, DIP_HEIGHT, 0.0f}, DOWN_SECONDS).setEase(engine::Ease::InSine);
    co_await engine::waitSeconds(DOWN_SECONDS);
    // The simulation is stopped before the painting, so the dye no longer moves on when the
    // materials are painted.
    sim_->stopSimulation();
    dip_->paintMaterials();
}

void PaintableRig::showOrder() const {
    preview->gameObject().setActive(true);
    loader->setupPaintableInScene();
    sky->setSkyboxColor();
}

void PaintableRig::hidePreview() const {
    preview->clearColored();
    preview->gameObject().setActive(false);
}

PaintableRig buildPaintableRig(const TankRig& tank) {
    PaintableRig rig;
    auto& shown = engine::GameObject::create("PreviewObject");
    shown.transform().setPosition(PREVIEW_POSITION);
    shown.addComponent<engine::MeshFilter>();
    shown.addComponent<engine::MeshRenderer>();
    rig.preview = &shown.addComponent<PreviewObject>();
    shown.setActive(false);

    auto& object = engine::GameObject::create("PaintableObject");
    // Kept inactive while it is put together, so it becomes active only after the loader has its
    // preview.
    object.setActive(false);
    object.addComponent<engine::MeshFilter>();
    object.addComponent<engine::MeshRenderer>();
    rig.gyro = &object.addComponent<GyroRotation>();
    rig.dip = &object.addComponent<PaintableObjectBehaviour>();
    rig.loader = &object.addComponent<PaintableObjectLoader>();
    rig.loader->_preview = rig.preview;
    rig.choreography = &object.addComponent<DipChoreography>(*rig.dip, *tank.simulation);
    object.setActive(true);
    rig.object = &object;

    rig.sky = &object.addComponent<SkyboxColorSetter>();
    rig.sky->_colorCandiates = skyColorCandidates();
    return rig;
}

void wirePaintableHooks(const PaintableRig& rig) {
    auto& hooks = engine::GameObject::create("PaintableStateHooks", &rig.object->transform());
    // Each call adds a listener of its own for one state and returns that listener's hook for
    // binding.
    auto on = [&hooks](GameState state) -> engine::EventHook<>& {
        auto& change = hooks.addComponent<OnGameStateChange>();
        change._gameState = state;
        return change._onGameStateMatch;
    };
    GyroRotation* gyro = rig.gyro;
    DipChoreography* choreography = rig.choreography;
    // The rig is captured by value, as the caller's struct may not outlive the wiring; the copy
    // holds the same pointers.
    on(GameState::TITLE).bind([rig, gyro] {
        gyro->resetRotation();
        rig.hidePreview();
    });
    on(GameState::ORDER).bind([rig] { rig.showOrder(); });
    on(GameState::INGAME).bind([rig] { rig.hidePreview(); });
    on(GameState::EVLAUATE).bind([choreography] { choreography->play(); });
}
