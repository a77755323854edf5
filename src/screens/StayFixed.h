#pragma once
// StayFixed — keeps a UI element where it was in the world when it started, undoing whatever its
// parents moved it by during the frame (it runs after every update and tween).
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

class StayFixed : public engine::Component {
protected:
    void start() override;
    void lateUpdate() override;

private:
    engine::RectTransform* _rt = nullptr;
    glm::vec3 _originalPos{0.0f};
    glm::quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
