#pragma once
// SkyboxColorSetter — gives the sky one of its candidate colour pairs, picked at random; bound in
// the scene to the start of a stage.
#include "engine/core/Component.h"
#include "painting/ColorPair.h"

#include <vector>

class SkyboxColorSetter : public engine::Component {
public:
    std::vector<ColorPair> _colorCandiates; // scene-set

    // Writes "_Color2", then "_Color1", of the scene's sky material; nothing without candidates or sky.
    void setSkyboxColor();
};
