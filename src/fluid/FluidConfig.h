#pragma once
// FluidConfig — the tunable settings of the fluid solver, one data asset for the whole game.
//
// The asset is read from assets/fluid.json at start-up (registerFluidConfig) and found through
// `FluidConfig::Instance()`; without it the constructor's defaults below apply. The solver reads
// the instance at every use, so a changed value takes effect at the next pass; the resolutions are
// read only when the targets are made.
#include "core/SingletonAsset.h"

#include <string>

// How the step solves for the pressure. JACOBI: `pressureItertaion` Jacobi passes on the full
// grid, carrying pressure about one texel per pass. MULTIGRID: V-cycles over ever coarser grids,
// which balance a splat many texels wide in a few passes; `pressureItertaion` is then unused.
enum class PressureSolver { JACOBI, MULTIGRID };

class FluidConfig : public SingletonAsset<FluidConfig> {
public:
    int simResolution = 1024;        // side of the velocity, pressure, divergence and curl targets
    int dyeResolution = 1024;        // side of the dye targets
    float densityDissipation = 1.0f; // 0..1: share of the dye kept per second
    float velocityDissipation = 0.2f; // 0..1: share of the velocity kept per second
    float pressureDissipation = 0.2f; // 0..1: factor on the previous pressure before the iterations
    int pressureItertaion = 1;       // 0..50 Jacobi iterations per step
    int vorticity = 30;              // 0..50 confinement strength; 0 or less skips it
    float splatRadius = 0.1f;        // 0..1, in fluid space
    PressureSolver pressureSolver = PressureSolver::JACOBI; // "jacobi" or "multigrid" in the file
    int multigridCycles = 2;         // 1..8 V-cycles per step
    int multigridSmoothing = 2;      // 1..8 Jacobi passes on each grid before and after its correction

    static void BeforeSceneLoad() { BuildSingletonInstance(); }
};

// Reads a fluid settings file and registers it as the FluidConfig asset. Every field is optional
// (missing ones keep the defaults); a wrong type or a value out of range fails with the file,
// the field and what was expected, and registers nothing. A missing file is not a failure: the
// defaults are registered, with one error line saying so.
bool registerFluidConfig(const std::string& path, std::string& error);
