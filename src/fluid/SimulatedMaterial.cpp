/*
 * Builds the solver's material from a shader and looks up its passes by name, so that complete()
 * can tell whether the solver has what it needs.
 */
#include "fluid/SimulatedMaterial.h"

SimulatedMaterial::SimulatedMaterial(std::shared_ptr<engine::Shader> shader)
    : material(std::make_shared<engine::Material>(shader, "FluidSim")) {
    if (!shader) return;
    passSplat = shader->findPass("SPLAT");
    passAdvection = shader->findPass("ADVECTION");
    passDivergence = shader->findPass("DIVERGENCE");
    passCurl = shader->findPass("CURL");
    passVorticity = shader->findPass("VORTICITY");
    passPressure = shader->findPass("PRESSURE");
    passGradientSubtract = shader->findPass("GRADIENT_SUBTRACT");
    passClear = shader->findPass("CLEAR");
}

bool SimulatedMaterial::complete() const {
    for (int pass : {passSplat, passAdvection, passDivergence, passCurl, passVorticity, passPressure,
                     passGradientSubtract, passClear})
        if (pass < 0) return false;
    // Dispose() drops the material but keeps the indices, so finding every pass is not enough.
    return material != nullptr;
}
