/*
 * Swings the object about one axis with an endless routine that writes its rotation once a frame.
 * Starting again stops the running wobble first, so two of them do not write the same rotation.
 */
#include "painting/GyroRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/ComponentRoutines.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

void GyroRotation::startRotation() {
    engine::stopAllRoutines(*this);
    engine::startRoutine(*this, wobble());
}

void GyroRotation::resetRotation() { engine::stopAllRoutines(*this); }

engine::Routine GyroRotation::wobble() {
    float t = 0.0f;
    // Each frame is computed from this fixed pose, so rounding errors do not build up.
    const glm::quat start = transform().localRotation();
    // A zero vector cannot be normalised, so it falls back to the local y axis.
    const glm::vec3 axis = glm::length(axisVector) > 0.0f ? glm::normalize(axisVector) : glm::vec3(0.0f, 1.0f, 0.0f);
    for (;;) {
        // Applied after the start rotation: about the object's own axis.
        transform().setLocalRotation(start * glm::angleAxis(glm::radians(std::sin(t) * WOBBLE_DEGREES), axis));
        t += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
}
