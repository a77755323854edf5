#pragma once
// MaxInterstitial — the interstitial ad unit: keeps one advert loading or ready and shows it at
// most once per interval.
//
// Loads at construction; reloads at once after an advert was closed or failed to display, and
// 1500 ms after a failed load, without limit. The interval restarts at construction and
// whenever an interstitial or a rewarded advert is closed.
#include "monetisation/DelayedTask.h"
#include "engine/reactive/SubscriptionBag.h"

#include <string>

class MaxInterstitial {
public:
    explicit MaxInterstitial(std::string adUnitID);
    MaxInterstitial(const MaxInterstitial&) = delete;
    MaxInterstitial& operator=(const MaxInterstitial&) = delete;

    // Shows the advert when more than `interval` seconds of real time have passed since the
    // interval restarted and one is ready; otherwise does nothing.
    void showInterstitial(float interval);
    void loadAd();
    // The wait is in milliseconds, whatever the name says.
    void loadAfterSeconds(int milliseconds);
    void resetTimestamp(const std::string& adUnitID);

    void loaded(const std::string& adUnitID);
    void loadFailed(const std::string& adUnitID, int errorCode);
    void hidden(const std::string& adUnitID);
    void displayed(const std::string& adUnitID);
    void failedToDisplay(const std::string& adUnitID, int errorCode);
    void clicked(const std::string& adUnitID);

private:
    std::string _adUnitID;
    double _shownTimestamp = 0.0;
    DelayedTask _delayed;
    engine::SubscriptionBag _subscriptions;
};
