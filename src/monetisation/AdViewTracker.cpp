/*
 * Turns advert callbacks into logged events, reading the stage number from GameManager just before
 * sending; "reward" goes out without parameters, "skip" and "interstitial" with the shared
 * _params.
 */
#include "monetisation/AdViewTracker.h"

#include "core/GameManager.h"
#include "monetisation/ThirdParties.h"

void AdViewTracker::updateStageParams() { _params["stage"] = GameManager::Instance().stageNumber; }

void AdViewTracker::sendRewardedShownEvent(const std::string&, const engine::AdReward&) {
    updateStageParams();
    ThirdParties::instance().logEvent("reward", 0);
    ThirdParties::instance().logEvent("skip", 0, &_params);
}

void AdViewTracker::sendInterstitialShownEvent(const std::string&) {
    updateStageParams();
    ThirdParties::instance().logEvent("interstitial", 0, &_params);
}
