#pragma once
// PaintableObjectBehaviour — the dip of the stage's object: it rolls over, takes the dye on its
// painted materials, and is pulled back up to show itself off.
//
//   setupPaintableObject (stage start) → rollUpsideDown (1 s; "Splash" at 1.1 s)
//   → the scene lowers it into the tank → paintMaterials: the painted materials show the live
//   dye target, the evaluation starts, pullBackUp: 0.75 s still, 1 s to `position`, 1 s to
//   `faceUpRotation` → _onDippingComplete, and the wobble starts about `axisVector`.
//
// Painting works on this object's own copies of its materials, so the shared assets (and the
// preview showing them) never take the dye; the next stage's loader releases the copies.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/core/EventHook.h"
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace engine { class MeshRenderer; }
class EvaluateResult;
class FluidSimulation;
class GyroRotation;
class PaintableObject;

class PaintableObjectBehaviour : public engine::Component {
public:
    static constexpr float ROLL_SECONDS = 1.0f;
    static constexpr float SPLASH_DELAY = 1.1f; // just after the roll, as the object meets the liquid
    static constexpr float PULL_UP_WAIT = 0.75f;
    static constexpr float PULL_UP_MOVE = 1.0f;
    static constexpr float PULL_UP_TURN = 1.0f;

    engine::EventHook<> _onDippingComplete; // the object is back up

    // Remembers the record; scale from it, world rotation identity.
    void setupPaintableObject(const PaintableObject& pData);
    void rollUpsideDown();
    void paintMaterials();
    // Abandons a pull-up under way (without its completion) and starts a fresh one.
    void pullBackUp();

    const engine::Sequence& pullUpSequence() const { return _pullUpSequence; }

protected:
    void awake() override;

private:
    engine::Routine splashAfter(float seconds);
    void backUp();

    std::vector<std::string> _paintableMaterialNames;
    engine::MeshRenderer* _renderer = nullptr;
    FluidSimulation* _fluidSim = nullptr;
    EvaluateResult* _evaluator = nullptr;
    engine::Sequence _pullUpSequence;
    GyroRotation* _gyroRotation = nullptr;
    const PaintableObject* _currentPaintableObject = nullptr; // the records outlive every scene
};
