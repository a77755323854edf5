#pragma once
// EnableRaycastTarget — makes its graphic take taps again every time it is activated, whatever an
// earlier hide left it as.
#include "engine/core/Component.h"

namespace engine {
class Graphic;
}

class EnableRaycastTarget : public engine::Component {
protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Graphic* _graphic = nullptr;
};
