#pragma once
// MaterialColor — one material of a stage's object and the colour it is given at stage start.
#include "engine/core/Color.h"
#include "engine/core/Resources.h"

namespace engine { class Material; }

struct MaterialColor {
    engine::AssetRef<engine::Material> mat;
    engine::Color defaultColor;

    MaterialColor() = default;
    MaterialColor(engine::AssetRef<engine::Material> mat, engine::Color defaultColor)
        : mat(std::move(mat)), defaultColor(defaultColor) {}
};
