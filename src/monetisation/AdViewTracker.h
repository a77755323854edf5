#pragma once
// AdViewTracker — reports the adverts the player saw: a granted reward ("reward", then "skip"
// with the stage) and a closed interstitial ("interstitial" with the stage).
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AppEvents.h"

#include <string>

class AdViewTracker {
public:
    // "stage": the stage index when the advert was seen.
    engine::EventParams _params{{"stage", 0}};

    void sendRewardedShownEvent(const std::string& adUnitID, const engine::AdReward& reward);
    void sendInterstitialShownEvent(const std::string& adUnitID);
    void updateStageParams();
};
