#pragma once
// PressureMultigrid — solves the step's pressure equation by geometric multigrid V-cycles.
//
// Jacobi passes carry pressure about one texel per pass, so twenty of them cannot balance a splat
// thirty texels wide. A V-cycle moves the equation's residual to a grid half as fine (RESTRICT),
// again and again down to at most 16 × 16 texels, solves there exactly (SPECTRUM, SOLVE: a cosine
// transform), and brings the corrections back up, each interpolated and smoothed by a Jacobi step
// in one pass (PROLONG): every wavelength is smoothed on the grid where it is a few texels long.
//
//   PressureMultigrid multigrid(simResolution, material);    // once, with the targets
//   multigrid.solve(pressure, divergence, cycles, smoothing, kept); // in the step, for CLEAR on
//
// On a software rasteriser every pass waits for the one before it, so a pass on a tiny grid costs
// about as much as one on the full grid: the cycle is laid out for few passes (a coarse grid's
// zero guess and its first Jacobi step from it are never drawn, the passes that read them compute
// them; the correction and a smoothing step share a pass).
//
// Owns the coarse grids' targets (corrections in RFloat where the device draws it, right-hand
// sides in R16F), made once; the simulation grid's pressure and divergence are the solver's own.
#include "fluid/DoubleBufferedRenderTexture.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <vector>

class PressureMultigrid {
public:
    // Coarse grids below a simulation grid of `simResolution` texels a side. `material` is the
    // solver's, with the PRESSURE, PRESSURE_SCALED, CLEAR, RESTRICT, PROLONG, SPECTRUM and SOLVE
    // passes (RESTRICT and PROLONG also in their _FIRST_STEP forms).
    PressureMultigrid(int simResolution, std::shared_ptr<engine::Material> material);

    // Whether the shader has the multigrid passes.
    bool complete() const;
    // The number of grids, the simulation grid included.
    int levelCount() const { return static_cast<int>(levels_.size()) + 1; }

    // `cycles` V-cycles on the equation of the PRESSURE pass, starting from the pressure pair's
    // current content times `kept` (the step's CLEAR, drawn here: folded into the first Jacobi
    // step where there is one). `smoothing` Jacobi passes on each grid per cycle: half of them
    // (rounded down) before its coarse correction, the rest after it.
    void solve(DoubleBufferedRenderTexture& pressure, const std::shared_ptr<engine::RenderTexture>& divergence,
               int cycles, int smoothing, float kept);

    // The descent stops at the first grid this small, solved exactly: its two passes sum the whole
    // grid for each texel, as cheap as a Jacobi pass on the simulation grid at 16 × 16, while
    // every grid below it would cost a pass or two that mostly waits. FluidSim.shader's COARSEST
    // is the same number.
    static constexpr int COARSEST_SIDE = 16;

private:
    struct Level {
        std::unique_ptr<DoubleBufferedRenderTexture> correction; // the error estimate on this grid
        std::shared_ptr<engine::RenderTexture> rhs;              // the finer grid's residual, summed
    };

    // What a grid's pressure holds when its cycle restricts the residual: a zero guess (the 1 × 1
    // black target), the first Jacobi step from it (computed by the _FIRST_STEP passes, not
    // drawn), or the pair's current target.
    enum class Guess { Zero, FirstStep, Drawn };

    void cycle(std::size_t level, DoubleBufferedRenderTexture& pressure,
               const std::shared_ptr<engine::RenderTexture>& rhs, bool zeroGuess, int smoothing, int smoothed);
    void smooth(DoubleBufferedRenderTexture& pressure, const std::shared_ptr<engine::RenderTexture>& rhs, int passes);
    void scale(DoubleBufferedRenderTexture& pressure, float kept);
    void scaledStep(DoubleBufferedRenderTexture& pressure, const std::shared_ptr<engine::RenderTexture>& divergence,
                    float kept);
    void firstPassFromZero(DoubleBufferedRenderTexture& pressure, const std::shared_ptr<engine::RenderTexture>& rhs);
    void solveExactly(DoubleBufferedRenderTexture& pressure, const std::shared_ptr<engine::RenderTexture>& rhs);

    std::shared_ptr<engine::Material> material_;
    int passPressure = -1, passPressureScaled = -1, passClear = -1, passRestrict = -1, passRestrictFirstStep = -1, passProlong = -1,
        passProlongFirstStep = -1, passSpectrum = -1, passSolve = -1;
    std::vector<Level> levels_;               // levels_[0] is half the simulation grid
    std::shared_ptr<engine::RenderTexture> spectrum_; // the coarsest grid's cosine coefficients (RFloat)
    std::shared_ptr<engine::RenderTexture> zero_; // 1 × 1 black: the guess of a grid not yet drawn
};
