#pragma once
// Ray — a half-line in world space; `direction` has unit length.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from), direction(glm::normalize(towards)) {}
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

} // namespace engine
