#pragma once
// OkButtonActivator — the OK button that pops in once every colour has been poured.
//
// `enableActivator` arms it: the first time `currentStep` is at least the stage's `maxSteps` (the
// value at arming counts), the button appears at scale 0 and, 1.5 s later, pops in over 0.2 s; it
// takes taps only once the pop-in has ended; `_onPopIn` hears when it starts to grow. One arming
// shows it once. `hideSelf` makes it untappable and shrinks it, then tells `_onHideComplete`.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/reactive/OwnedSubscription.h"

namespace engine {
class Image;
}

class OkButtonActivator : public engine::Component {
public:
    static constexpr float POP_DELAY = 1.5f;
    static constexpr float POP_SECONDS = 0.2f;

    void enableActivator();
    void hideSelf();

    engine::EventHook<> _onHideComplete; // bound in the scene
    engine::EventHook<> _onPopIn;        // bound in the scene: what makes way for the button

protected:
    void awake() override;

private:
    void popIn();
    void grow();

    engine::Image* _image = nullptr;
    engine::OwnedSubscription _stepDisposable;
};
