#pragma once
// GraphicFadeIn — fades graphics in from transparent to `_fadeValue`, on call or on activation.
//
// Its targets: with `_isCascade` every active graphic on its object and below (found on creation);
// otherwise the graphic on its own object, or the targets it was given when there is none.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace engine {
class Graphic;
}

class GraphicFadeIn : public engine::Component {
public:
    struct Settings { // editor values
        bool fadeWhenActivated = false;
        bool isCascade = false;
        float fadeValue = 0.5f;
        float duration = 0.3f;
        engine::Ease easing = engine::Ease::OutSine;
        std::vector<engine::Graphic*> targets;
    };
    GraphicFadeIn() = default;
    explicit GraphicFadeIn(Settings settings);

    void fadeIn();
    const std::vector<engine::Graphic*>& targets() const { return _targets; }

protected:
    void awake() override;
    void onEnable() override;

private:
    bool _fadeWhenActivated = false;
    bool _isCascade = false;
    float _fadeValue = 0.5f;
    float _duration = 0.3f;
    engine::Ease _easing = engine::Ease::OutSine;
    std::vector<engine::Graphic*> _targets;
};
