#pragma once
// ShowPhone — the order phone's panel coming in and going out; ShowPhoneFromIcon grows it out of
// the phone icon, ShowPhoneFromSide slides it in from the side.
//
// `_onComplete` is told when the panel has arrived, `_onHideComplete` (from the side only) when it
// has left; the tweens run the same with nothing listening.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

class ShowPhone : public engine::Component {
public:
    virtual void showPhone() = 0;
    virtual void hidePhone() = 0;

    glm::vec3 _originalPosition{0.0f}; // anchored position it comes from and goes back to (x, y)
    float _duration = 0.5f;             // the main show and hide tween, seconds
    engine::EventHook<> _onComplete;    // bound in the scene
    engine::EventHook<> _onHideComplete;

protected:
    void awake() override;

    engine::RectTransform* _rt = nullptr;
};
