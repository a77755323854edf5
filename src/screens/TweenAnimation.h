#pragma once
// TweenAnimation — a UI element's entrance, played when it is activated: from an offset and a
// scale to where the layout put it. `playBackwards` plays it the other way, for a closing screen.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

class TweenAnimation : public engine::Component {
public:
    struct Settings { // editor values
        glm::vec2 fromOffset{0.0f, 0.0f}; // reference units from the rest position
        float fromScale = 1.0f;
        float duration = 0.3f;
        engine::Ease easing = engine::Ease::OutBack;
    };
    TweenAnimation() = default;
    explicit TweenAnimation(Settings settings) : _settings(settings) {}

    void playForward();
    void playBackwards();

protected:
    void awake() override;
    void onEnable() override { playForward(); }

private:
    Settings _settings;
    engine::RectTransform* _rt = nullptr;
    glm::vec2 _rest{0.0f, 0.0f};
};
