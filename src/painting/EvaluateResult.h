#pragma once
// EvaluateResult — scores the dipped object: how much of its painted surface carries an ordered
// colour, and how each colour's pouring time compares with the share the customer asked for.
//
// Lives on the fluid solver's object (tagged "FluidSim"). The stage loader calls
// `setupPaintableObject` at stage start; the dip calls `evaluateDyeWithColor` at the moment of
// painting. The dye field is then read back from the GPU once, in that frame, so later changes of
// the live liquid do not count; the object's texels are walked over the following frames, about
// DyeCoverageWalk::TEXELS_PER_FRAME a frame, and the result goes to `_onEvaluateComplete`:
//
//   idle → evaluateDyeWithColor: _onEvaluate, read-back, first texels → sampling frames
//        → finish: _onEvaluateComplete(Evaluation) → idle
//
// A new `evaluateDyeWithColor` abandons a running evaluation without a result for it. When the
// pour-time bar has no time for a goal colour (it was not set up for this stage) the evaluation
// ends with a logged error and no result.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "painting/Evaluation.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine { class Texture2D; }
class ColorFillUIManager;
class FluidSimulation;
class PaintableObject;

class EvaluateResult : public engine::Component {
public:
    static constexpr float DEFAULT_TOLERANCE = 45.0f; // ΔE*ab; about where a player calls it "another colour"

    float tolerance = DEFAULT_TOLERANCE;
    engine::Ref<ColorFillUIManager> _colorFillManager; // scene-set
    engine::EventHook<> _onEvaluate;                   // an evaluation starts
    EvaluateEvent _onEvaluateComplete;                 // an evaluation ends with its result

    // Takes the stage's active target colours (alpha above 0) as goals and its coverage mask.
    void setupPaintableObject(const PaintableObject& pData);
    // Starts an evaluation of the live dye field now (abandoning a running one).
    void evaluateDyeWithColor();
    // The smallest ΔE*ab from `pixelColor` to a goal colour (the largest finite float without).
    float getClosestColor(const engine::Color& pixelColor) const;

    bool isEvaluating() const;
    const engine::ColorMap<float>& goalColors() const { return _goalColors; }

protected:
    void awake() override;

private:
    engine::Routine evaluateAsync();
    bool readBackDye();
    bool maskUsable() const;
    void finish(float fillRatio);

    FluidSimulation* _fluidSim = nullptr;
    std::shared_ptr<engine::Texture2D> _uvTex;
    std::shared_ptr<engine::Texture2D> _bufferTexture;
    std::vector<engine::Color> _uvPixels; // filled at the start of an evaluation, released at its end
    engine::ColorMap<float> _goalColors;  // colour → weight
    std::vector<glm::vec3> _goalLabs;     // the goal colours in L*a*b*, converted once per stage
    engine::RoutineId _evaluation = 0;
};
