/*
 * Reads the dye field back to the CPU, walks it against the stage's coverage mask and joins the
 * fill with the pouring times into one Evaluation. setupPaintableObject() has to come first, as it
 * fixes the goals and the mask; evaluateDyeWithColor() then starts a routine that samples over
 * several frames and ends in finish(). Unreadable dye or an unusable mask still leads to a result,
 * with fill 0, whereas missing pouring times end the evaluation without one.
 */
#include "painting/EvaluateResult.h"

#include "core/PaintableObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/RoutineScheduler.h"
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimulation.h"
#include "painting/ColorFillUIManager.h"
#include "painting/ColorUtility.h"
#include "painting/DyeCoverageWalk.h"

#include <cmath>
#include <span>

namespace {

// time share / target share, or 0 where that is 0/0: nothing poured at all, no positive target
// weight, or a colour asked at weight 0 and not poured. A NaN here would pass every "more than 0.4
// off" test as not-off and give three stars for an empty tank. A colour asked at weight 0 but
// poured is infinitely off its share, and scores so.
float pourRatio(float seconds, float timeSum, float weight, float goalSum) {
    if (!(timeSum > 0.0f) || !(goalSum > 0.0f)) return 0.0f;
    // With 3 s of 4 s poured and weights 1 and 1, this is 0.75 / 0.5 = 1.5, half as much again as
    // asked.
    const float ratio = (seconds / timeSum) / (weight / goalSum);
    return std::isnan(ratio) ? 0.0f : ratio;
}

} // namespace

void EvaluateResult::awake() {
    _fluidSim = getComponent<FluidSimulation>();
    if (!_fluidSim) engine::Log::error("EvaluateResult: no FluidSimulation on its object; every dye reads as empty");
    const int res = FluidConfig::Instance().dyeResolution;
    // Allocated once and reused by each evaluation. Its width also serves as the dye resolution
    // for the read-back, the mask check and the walk.
    _bufferTexture = std::make_shared<engine::Texture2D>(res, res, engine::TextureFormat::RGBAFloat, "EvaluateBuffer");
}

void EvaluateResult::setupPaintableObject(const PaintableObject& pData) {
    _goalColors.clear();
    _goalLabs.clear();
    for (const ColorRatio& target : pData.targetColors) {
        if (!(target.color.a > 0.0f)) continue;
        // The first weight of a repeated colour stands. Skipping the rest of the loop body as well
        // keeps _goalLabs at one entry per goal.
        if (!_goalColors.insert(target.color, target.weight).second) {
            engine::Log::errorf("EvaluateResult: target colour ({}, {}, {}) appears twice in a stage", target.color.r,
                                target.color.g, target.color.b);
            continue;
        }
        _goalLabs.push_back(ColorUtility::rgbToCieLAB(target.color.withAlpha(1.0f)));
    }
    _uvTex = pData.uvPositionTex.get();
}

void EvaluateResult::evaluateDyeWithColor() {
    _onEvaluate.invoke();
    // The old routine has to stop before the new one starts: both use _bufferTexture and
    // _uvPixels, and a suspended walk still points into them.
    engine::stopAllRoutines(*this);
    _evaluation = engine::startRoutine(*this, evaluateAsync());
}

bool EvaluateResult::isEvaluating() const {
    // The id is kept after the routine ends, so the scheduler has to be asked; 0 means that none
    // was started yet.
    return _evaluation != 0 && engine::RoutineScheduler::instance().isRunning(_evaluation);
}

float EvaluateResult::getClosestColor(const engine::Color& pixelColor) const {
    return DyeCoverageWalk::closestDistance(ColorUtility::rgbToCieLAB(pixelColor), _goalLabs);
}

engine::Routine EvaluateResult::evaluateAsync() {
    const int res = _bufferTexture->width();
    // The buffer is reused, so after a failed read-back it could still hold the dye of an earlier
    // evaluation; clearing it makes the object score as undyed.
    if (!readBackDye()) _bufferTexture->fill(engine::Color::clear());

    // Left at 0 for an unusable mask: the walk is then finished on its first call, has counted
    // nothing and gives fill 0.
    int width = 0;
    if (maskUsable()) {
        _uvTex->getPixels(_uvPixels);
        width = _uvTex->width();
    }
    // The walk only views the pixels and the buffer's floats, so neither may be resized or
    // released while this routine is suspended.
    DyeCoverageWalk walk(_uvPixels, width, _bufferTexture->floatData(), res, _goalLabs, tolerance);
    while (!walk.run()) co_await engine::nextFrame();
    finish(walk.fillRatio());
}

bool EvaluateResult::readBackDye() {
    const std::shared_ptr<engine::RenderTexture> dye = _fluidSim ? _fluidSim->capturedRenderTexture() : nullptr;
    const int res = _bufferTexture->width();
    if (!dye || dye->width() < res || dye->height() < res) {
        engine::Log::error("EvaluateResult: no dye field to read back; the object scores as undyed");
        return false;
    }
    // The read takes its texels from the active target, so the dye is made active just for this
    // call and unset again whether or not the read succeeds.
    engine::Graphics::setActiveRenderTarget(dye.get());
    const bool read = _bufferTexture->readPixels(0, 0, res, res, 0, 0);
    engine::Graphics::setActiveRenderTarget(nullptr);
    if (!read) engine::Log::error("EvaluateResult: the dye read-back failed; the object scores as undyed");
    return read;
}

// A mask the walk could read out of bounds with, or that has no texel to sample, scores fill 0.
bool EvaluateResult::maskUsable() const {
    if (!_uvTex) {
        engine::Log::error("EvaluateResult: the stage has no coverage mask; fill scores 0");
        return false;
    }
    // The walk uses the mask's width for both axes, hence the square. It samples every (field
    // width / mask width)th dye texel: 4 for a 256 mask on a 1024 field, but 0 for a mask wider
    // than the field, which would read the same texel each time.
    if (_uvTex->width() != _uvTex->height() || _uvTex->width() > _bufferTexture->width()) {
        engine::Log::errorf("EvaluateResult: coverage mask of {}x{} texels is not square or is wider than the {}-texel "
                            "dye field; fill scores 0",
                            _uvTex->width(), _uvTex->height(), _bufferTexture->width());
        return false;
    }
    return true;
}

void EvaluateResult::finish(float fillRatio) {
    // The fill is already computed, so the pixels can go. Swapping with an empty vector gives the
    // memory back, which clear() would not.
    std::vector<engine::Color>().swap(_uvPixels);
    ColorFillUIManager* fillBar = _colorFillManager.get();
    if (!fillBar) {
        engine::Log::error("EvaluateResult: no colour fill bar to read pouring times from; no result");
        return;
    }
    const engine::ColorMap<float> results = fillBar->getResults();
    // Sums every entry the bar reports, so time spent on a colour that is not a goal lowers the
    // share of each goal.
    float timeSum = 0.0f;
    for (const auto& [color, seconds] : results) timeSum += seconds;
    float goalSum = 0.0f;
    for (const auto& [color, weight] : _goalColors)
        if (weight > 0.0f) goalSum += weight;

    Evaluation evaluation;
    evaluation.fillRatio = fillRatio;
    for (const auto& [color, weight] : _goalColors) {
        const auto poured = results.find(color);
        // One goal without a time discards the whole evaluation, with the ratios already added, so
        // listeners get no partial score.
        if (poured == results.end()) {
            engine::Log::errorf("EvaluateResult: the colour fill bar has no time for goal colour ({}, {}, {}); no result",
                                color.r, color.g, color.b);
            return;
        }
        evaluation.addColorAndRatio(color, pourRatio(poured->second, timeSum, weight, goalSum));
    }
    // Listeners receive a reference to a local, so they have to copy what they want to keep.
    _onEvaluateComplete.invoke(evaluation);
}
