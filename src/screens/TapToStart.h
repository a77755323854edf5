#pragma once
// TapToStart — the title screen's tap: the first finger-down that is not on the UI starts play.
//
// `enableTapToStart` and `disableTapToStart` are bound to the title screen's entry and exit. Each
// enable is one more registration (two enables in a row run `_onTap` twice per finger-down); each
// disable removes the latest one.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/input/Finger.h"
#include "engine/reactive/OwnedSubscription.h"

#include <vector>

class TapToStart : public engine::Component {
public:
    engine::EventHook<> _onTap; // bound in the scene

    void enableTapToStart();
    void disableTapToStart();

private:
    void tapToStartCallback(const engine::Finger& finger);

    std::vector<engine::OwnedSubscription> _tapSubscriptions;
};
