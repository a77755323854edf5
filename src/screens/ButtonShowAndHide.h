#pragma once
// ButtonShowAndHide — pops a button in (scale 0 → 1, out-back) and out; it takes taps only
// between a completed show and the next hide, since its image stops being a raycast target.
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class ButtonShowAndHide : public engine::Component {
public:
    void showButton();
    void hideButton();

protected:
    void awake() override;

private:
    engine::Image* _image = nullptr;
};
