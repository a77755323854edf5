#pragma once
// AppLifecycleTracker — reports what the player does and keeps the game still behind adverts.
//
// Logs "try" or "replaying cleared stage" at each stage's title and "clear" at the results of a
// stage index never cleared before; sends the attribution milestones once per installation
// (stage indices 4, 9, ... 29); reports the first launch ("clear" then "try") and "exit" on quit.
// From the second stage's title on it brings in the interstitial, from the third the banner.
// While a full-screen advert is shown, the time scale is 0 and the sound flag off; a resume
// with no freeze before it sets the time scale to 1 and leaves the sound flag alone. A freeze
// while frozen keeps the values saved by the first, which the resume restores.
#include "engine/core/Component.h"
#include "engine/sdk/AppEvents.h"
#include "monetisation/AdViewTracker.h"

#include <memory>
#include <string>

class AppLifecycleTracker : public engine::Component {
public:
    engine::EventParams& paramCache() { return _tryParams; }

    // A full-screen advert came up / went away; the ad-unit id is not read.
    void freezeTime(const std::string& adUnitID);
    void resumeTime(const std::string& adUnitID);

protected:
    void awake() override;
    void start() override;
    void onApplicationQuit() override;

private:
    void onStageTitle();
    void onStageResults();

    std::unique_ptr<AdViewTracker> _avt;
    engine::EventParams _tryParams{{"stage", 0}};
    float _prevTime = -1.0f;
    bool _prevSound = false;
    bool _frozen = false;   // a freeze waits for its resume
};
