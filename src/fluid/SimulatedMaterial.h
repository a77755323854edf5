#pragma once
// SimulatedMaterial — the solver's material and the indices of its eight passes.
//
// The material is held here for the life of the solver (nothing else refers to it, and nothing
// unloads it while this object lives). A pass missing from the shader has index −1.
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <memory>

class SimulatedMaterial {
public:
    explicit SimulatedMaterial(std::shared_ptr<engine::Shader> shader);

    std::shared_ptr<engine::Material> material;
    int passSplat = -1;
    int passAdvection = -1;
    int passDivergence = -1;
    int passCurl = -1;
    int passVorticity = -1;
    int passPressure = -1;
    int passGradientSubtract = -1;
    int passClear = -1;

    // Whether the shader has all eight passes.
    bool complete() const;
    void Dispose() { material.reset(); }
};
