#pragma once
// GyroRotation — the showcase wobble after the dip: the object swings ±WOBBLE_DEGREES about its
// own `axisVector`, a period of 2π seconds, from the rotation it had when the wobble started.
// It never ends by itself; `resetRotation` stops it where it is.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

class GyroRotation : public engine::Component {
public:
    static constexpr float WOBBLE_DEGREES = 75.0f;

    glm::vec3 axisVector{0.0f, 1.0f, 0.0f}; // in the object's local frame; written before each start

    // Stops a running wobble and starts one from the current rotation.
    void startRotation();
    // Stops the wobble; the object keeps its rotation of the moment.
    void resetRotation();

private:
    engine::Routine wobble();
};
