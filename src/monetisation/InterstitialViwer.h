#pragma once
// InterstitialViwer — asks the SDK hub for an interstitial; the scene binds it to event hooks.
#include "engine/core/Component.h"

class InterstitialViwer : public engine::Component {
public:
    void showInterstitial();
};
