/*
 * Turns the object by speed times frame time at each update: 180 degrees a second over 0.02 s
 * gives 3.6 degrees.
 */
#include "screens/ConstantRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

void ConstantRotation::update() {
    const float degrees = _speed * engine::Time::deltaTime();
    engine::Transform& t = transform();
    // Multiplying from the left turns about the world's axis, not the model's own tilted one.
    t.setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) * t.rotation());
}
