#pragma once
// BackgroundFade — the dimming behind a dialog: fades its image in to black at 144/255 and out.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"

namespace engine {
class Image;
}

class BackgroundFade : public engine::Component {
public:
    static constexpr float SHOWN_ALPHA = 144.0f / 255.0f;

    engine::EventHook<> _onShowComplete; // bound in the scene
    engine::EventHook<> _onHideComplete;

    void showBG();
    // Fades out; the object stays active.
    void hideBG();

protected:
    void awake() override;

private:
    engine::Image* _bgImage = nullptr;
};
