/*
 * Scales the simulation grid's pressure, then refines it by recursive cycles over ever smaller
 * grids, ending in an exact solve. Each cycle smooths, draws the residual into the next grid's
 * rhs, recurses for a correction and adds it back. The passes share one material, so what is set
 * on it holds only until another pass sets it. A pressure pair is read through get() before swap()
 * and drawn through get() after it, which keeps a pass from reading its own target.
 */
#include "fluid/PressureMultigrid.h"

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "fluid/FluidSimUtility.h"

#include <fmt/format.h>

using engine::Graphics;
using engine::RenderTextureFormat;
using engine::Shader;

namespace {

struct Uniforms {
    int uPressure = Shader::propertyToID("uPressure");
    int uDivergence = Shader::propertyToID("uDivergence");
    int uTexture = Shader::propertyToID("uTexture");
    int value = Shader::propertyToID("value");
    int uCorrection = Shader::propertyToID("uCorrection");
    int uSpectrum = Shader::propertyToID("uSpectrum");
};

// The ids are looked up on the first call, not during static initialisation, and shared by all
// instances after that.
const Uniforms& uniforms() {
    static const Uniforms u;
    return u;
}

// One Jacobi pass from a zero guess gives −rhs / 4: the CLEAR pass's scaling.
constexpr float FIRST_PASS_FROM_ZERO = -0.25f;

} // namespace

PressureMultigrid::PressureMultigrid(int simResolution, std::shared_ptr<engine::Material> material)
    : material_(std::move(material)),
      zero_(FluidSimUtility::createRenderTexture(1, 1, RenderTextureFormat::RHalf, "pressure/zero", nullptr)) {
    if (const auto& shader = material_ ? material_->shader() : nullptr) {
        passPressure = shader->findPass("PRESSURE");
        passPressureScaled = shader->findPass("PRESSURE_SCALED");
        passClear = shader->findPass("CLEAR");
        passRestrict = shader->findPass("RESTRICT");
        passRestrictFirstStep = shader->findPass("RESTRICT_FIRST_STEP");
        passProlong = shader->findPass("PROLONG");
        passProlongFirstStep = shader->findPass("PROLONG_FIRST_STEP");
        passSpectrum = shader->findPass("SPECTRUM");
        passSolve = shader->findPass("SOLVE");
    }
    // 32-bit where the device has it: a first correction is as large as the pressure, and its
    // half-float rounding, interpolated onto the finer grid, reads there as divergence.
    const RenderTextureFormat precise =
        engine::RenderTexture::canRender(RenderTextureFormat::RFloat) ? RenderTextureFormat::RFloat : RenderTextureFormat::RHalf;
    int side = simResolution;
    while (side > COARSEST_SIDE) {
        // Rounding up keeps a coarse texel for the last row and column of an odd grid: 100 gives
        // 50, 25 and 13, while 128 gives 64, 32 and 16. A simulation grid of 16 or less adds no
        // level.
        side = (side + 1) / 2;
        Level level;
        level.correction = FluidSimUtility::createDoubleBufferedRenderTexture(side, side, precise,
                                                                             fmt::format("pressure/{}", side));
        // Both halves need it, since swap() makes each the texture read in turn.
        for (const auto& rt : {level.correction->rt0, level.correction->rt1}) rt->setFilterMode(engine::FilterMode::Point);
        level.rhs = FluidSimUtility::createRenderTexture(side, side, RenderTextureFormat::RHalf,
                                                         fmt::format("residual/{}", side), nullptr);
        levels_.push_back(std::move(level));
    }
    spectrum_ = FluidSimUtility::createRenderTexture(side, side, precise, "pressure/spectrum", nullptr);
    spectrum_->setFilterMode(engine::FilterMode::Point);
}

bool PressureMultigrid::complete() const {
    for (int pass : {passPressure, passPressureScaled, passClear, passRestrict, passRestrictFirstStep, passProlong, passProlongFirstStep,
                     passSpectrum, passSolve})
        if (pass < 0) return false;
    return true;
}

void PressureMultigrid::solve(DoubleBufferedRenderTexture& pressure, const std::shared_ptr<engine::RenderTexture>& divergence,
                              int cycles, int smoothing, float kept) {
    // With a pass missing, the pressure is left as it was, without even the scaling by `kept`.
    if (!complete()) return;
    // Folding needs a Jacobi step before the first correction to merge with: smoothing 2 has one,
    // smoothing 1 has none and takes the plain scale.
    const bool folded = cycles > 0 && smoothing / 2 > 0;
    if (folded) scaledStep(pressure, divergence, kept);
    else scale(pressure, kept);
    // Only the first cycle is credited with the step scaledStep drew; later ones do their full
    // share.
    for (int i = 0; i < cycles; ++i) cycle(0, pressure, divergence, false, smoothing, i == 0 && folded ? 1 : 0);
}

// CLEAR and the first Jacobi step in one pass.
void PressureMultigrid::scaledStep(DoubleBufferedRenderTexture& pressure,
                                   const std::shared_ptr<engine::RenderTexture>& divergence, float kept) {
    const Uniforms& u = uniforms();
    engine::Material& m = *material_;
    m.setFloat(u.value, kept);
    m.setTexture(u.uPressure, pressure.get());
    m.setTexture(u.uDivergence, divergence);
    pressure.swap();
    Graphics::blit(*pressure.get(), m, passPressureScaled);
}

void PressureMultigrid::scale(DoubleBufferedRenderTexture& pressure, float kept) {
    const Uniforms& u = uniforms();
    material_->setTexture(u.uTexture, pressure.get());
    material_->setFloat(u.value, kept);
    pressure.swap();
    Graphics::blit(*pressure.get(), *material_, passClear);
}

void PressureMultigrid::smooth(DoubleBufferedRenderTexture& pressure, const std::shared_ptr<engine::RenderTexture>& rhs,
                               int passes) {
    const Uniforms& u = uniforms();
    engine::Material& m = *material_;
    m.setTexture(u.uDivergence, rhs);
    for (int i = 0; i < passes; ++i) {
        m.setTexture(u.uPressure, pressure.get());
        pressure.swap();
        Graphics::blit(*pressure.get(), m, passPressure);
    }
}

void PressureMultigrid::firstPassFromZero(DoubleBufferedRenderTexture& pressure,
                                          const std::shared_ptr<engine::RenderTexture>& rhs) {
    const Uniforms& u = uniforms();
    // From a zero guess the neighbours add nothing, so CLEAR can do the step with rhs as its
    // source: 2 becomes −0.5.
    material_->setTexture(u.uTexture, rhs);
    material_->setFloat(u.value, FIRST_PASS_FROM_ZERO);
    pressure.swap();
    Graphics::blit(*pressure.get(), *material_, passClear);
}

void PressureMultigrid::solveExactly(DoubleBufferedRenderTexture& pressure,
                                     const std::shared_ptr<engine::RenderTexture>& rhs) {
    const Uniforms& u = uniforms();
    material_->setTexture(u.uDivergence, rhs);
    // SOLVE reads the coefficients SPECTRUM draws, so the order is fixed; spectrum_ is overwritten
    // on each call.
    Graphics::blit(*spectrum_, *material_, passSpectrum);
    material_->setTexture(u.uSpectrum, spectrum_);
    pressure.swap();
    Graphics::blit(*pressure.get(), *material_, passSolve);
}

// `level` indexes the grid below `pressure`; past the coarsest, the exact solve is left.
// `zeroGuess`: `pressure` holds nothing yet and stands for zero. `smoothed`: Jacobi steps before
// the correction already drawn.
void PressureMultigrid::cycle(std::size_t level, DoubleBufferedRenderTexture& pressure,
                              const std::shared_ptr<engine::RenderTexture>& rhs, bool zeroGuess, int smoothing,
                              int smoothed) {
    if (level == levels_.size()) {
        solveExactly(pressure, rhs);
        return;
    }
    Guess guess = zeroGuess ? Guess::Zero : Guess::Drawn;
    // With smoothing 4 a coarse grid starts with 2 passes here, the simulation grid's first cycle
    // with 1.
    int passes = smoothing / 2 - smoothed;
    // A step from zero is counted but not yet drawn. Smoothing 2 then leaves 0 passes and stays
    // FirstStep; smoothing 4 leaves 1, which needs a drawn texture; smoothing 1 stays Zero.
    if (guess == Guess::Zero && passes > 0) {
        guess = Guess::FirstStep;
        --passes;
    }
    // More smoothing to come: the first step must be drawn for it to read.
    if (guess == Guess::FirstStep && passes > 0) {
        firstPassFromZero(pressure, rhs);
        guess = Guess::Drawn;
    }
    smooth(pressure, rhs, passes);

    const Uniforms& u = uniforms();
    engine::Material& m = *material_;
    Level& coarse = levels_[level];
    const auto& guessTexture = guess == Guess::Drawn ? pressure.get() : zero_;
    m.setTexture(u.uPressure, guessTexture);
    m.setTexture(u.uDivergence, rhs);
    Graphics::blit(*coarse.rhs, m, guess == Guess::FirstStep ? passRestrictFirstStep : passRestrict);

    // The correction pair may still hold the previous cycle's result; the zero guess keeps that
    // from being used as a starting value.
    cycle(level + 1, *coarse.correction, coarse.rhs, true, smoothing, 0);

    // The recursion has set the same material for coarser grids, so the inputs are bound again,
    // and before the swap, while a drawn guess is still the current target.
    m.setTexture(u.uPressure, guessTexture);
    m.setTexture(u.uCorrection, coarse.correction->get());
    m.setTexture(u.uDivergence, rhs);
    pressure.swap();
    Graphics::blit(*pressure.get(), m, guess == Guess::FirstStep ? passProlongFirstStep : passProlong);
    // PROLONG counts as one of the passes after the correction: smoothing 4 leaves 4 − 2 − 1 = 1.
    // With smoothing 0 the count is −1 and the loop draws nothing.
    smooth(pressure, rhs, smoothing - smoothing / 2 - 1);
}
