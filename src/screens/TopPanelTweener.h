#pragma once
// TopPanelTweener — drops a panel in from `_destination` (hidden) to its placed position with a
// slight overshoot, and back. It starts hidden; every call jumps to the start value and animates.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

class TopPanelTweener : public engine::Component {
public:
    explicit TopPanelTweener(glm::vec3 destination = {}) : _destination(destination) {}

    void showTweener();
    void hideTweener();
    void showInstantly();
    void hideInstantly();

protected:
    void awake() override;

private:
    engine::RectTransform* _rt = nullptr;
    glm::vec3 _origin{0.0f};
    glm::vec3 _destination; // editor
};
