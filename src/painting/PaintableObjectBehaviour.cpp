/*
 * Drives the object through its dip with a rotation tween, a delayed sound and a pull-up sequence.
 * setupPaintableObject() stores the record that the roll and the pull-up read; without one,
 * neither moves the object. paintMaterials() binds the dye, starts the evaluation and then begins
 * the pull-up, whose last step fires _onDippingComplete and starts the wobble.
 */
#include "painting/PaintableObjectBehaviour.h"

#include "core/PaintableObject.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/tween/TransformTweens.h"
#include "fluid/FluidSimulation.h"
#include "painting/EvaluateResult.h"
#include "painting/GyroRotation.h"
#include "painting/PaintedMaterials.h"

#include <glm/gtc/quaternion.hpp>

void PaintableObjectBehaviour::awake() {
    _renderer = getComponent<engine::MeshRenderer>();
    _gyroRotation = getComponent<GyroRotation>();
    // Without the tagged object both pointers stay null, and paintMaterials() then runs without
    // dye or evaluation.
    if (engine::GameObject* fluid = engine::GameObject::findWithTag("FluidSim")) {
        _fluidSim = fluid->getComponent<FluidSimulation>();
        _evaluator = fluid->getComponent<EvaluateResult>();
    }
}

void PaintableObjectBehaviour::setupPaintableObject(const PaintableObject& pData) {
    _currentPaintableObject = &pData;
    _paintableMaterialNames = pData.paintedMaterialNames;
    transform().setLocalScale(glm::vec3(pData.scale));
    // The identity, as glm takes w first. rollUpsideDown() turns relative to the current pose, so
    // each stage has to begin from this one.
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PaintableObjectBehaviour::rollUpsideDown() {
    if (!_currentPaintableObject) return;
    engine::tweenRotate(transform(), _currentPaintableObject->dippingRotation, ROLL_SECONDS, engine::RotateMode::Fast)
        .setRelative()
        .setEase(engine::Ease::OutSine);
    engine::startRoutine(*this, splashAfter(SPLASH_DELAY));
}

engine::Routine PaintableObjectBehaviour::splashAfter(float seconds) {
    co_await engine::waitSeconds(seconds);
    engine::SoundEventPlayer::play("Splash");
}

void PaintableObjectBehaviour::paintMaterials() {
    // Null without a simulation; the painted materials are then given a null texture.
    const auto dye = _fluidSim ? _fluidSim->capturedRenderTexture() : nullptr;
    if (_renderer) {
        // materials() hands out this object's own copies, made now from the shared assets.
        std::vector<std::shared_ptr<engine::Material>> copies = _renderer->materials();
        for (const auto& copy : copies)
            if (copy && isPaintedMaterial(copy->name(), _paintableMaterialNames)) {
                copy->setMainTexture(dye);
                copy->setColor(engine::Color::white());
            }
        _renderer->setMaterials(std::move(copies));
    }
    if (_evaluator) _evaluator->evaluateDyeWithColor();
    pullBackUp();
}

void PaintableObjectBehaviour::pullBackUp() {
    // Two live sequences would both move the object, and each would end in backUp(), firing
    // _onDippingComplete twice.
    if (_pullUpSequence.isActive()) _pullUpSequence.kill(false);
    if (!_currentPaintableObject) return;
    const PaintableObject& record = *_currentPaintableObject;
    // Made on this component, whose raw pointer the last callback captures. That callback comes
    // after 0.75 + 1 + 1 = 2.75 s.
    _pullUpSequence = engine::makeSequence(*this);
    _pullUpSequence.appendInterval(PULL_UP_WAIT)
        .append(engine::tweenMove(transform(), record.position, PULL_UP_MOVE).setEase(engine::Ease::OutSine))
        .append(engine::tweenLocalRotate(transform(), record.faceUpRotation, PULL_UP_TURN, engine::RotateMode::Fast)
                    .setEase(engine::Ease::OutSine))
        .appendCallback([this] { backUp(); });
}

void PaintableObjectBehaviour::backUp() {
    // Fires even when there is no wobble to start.
    _onDippingComplete.invoke();
    if (!_gyroRotation || !_currentPaintableObject) return;
    // The wobble reads its axis once, when it begins, so the axis has to be written before the
    // start.
    _gyroRotation->axisVector = _currentPaintableObject->axisVector;
    _gyroRotation->startRotation();
}
