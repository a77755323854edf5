#pragma once
// MaxRewarded — the rewarded ad unit: keeps one advert loading or ready, shows it on request
// and hands the reward to whoever asked.
//
// Loads at construction; reloads at once after an advert was closed, 1500 ms after a failed
// load and 500 ms after a failed display, without limit. A request with nothing ready is
// dropped (its callback never runs). A stored callback or hook waits for the next reward, so
// an advert closed before its reward leaves it for the next one.
#include "engine/core/EventHook.h"
#include "engine/reactive/SubscriptionBag.h"
#include "engine/sdk/AdMediation.h"
#include "monetisation/DelayedTask.h"

#include <functional>
#include <optional>
#include <string>

class MaxRewarded {
public:
    explicit MaxRewarded(std::string adUnitID);
    MaxRewarded(const MaxRewarded&) = delete;
    MaxRewarded& operator=(const MaxRewarded&) = delete;

    bool hasRewarded() const;
    // With an advert ready: keeps the argument (replacing the last one of its form) and shows it.
    void showRewarded(std::function<void()> rewardCallback);
    void showRewarded(const engine::EventHook<>& rewardEvent);
    void loadAd();
    // The wait is in milliseconds, whatever the name says.
    void loadAfterSeconds(int milliseconds);

    void loaded(const std::string& adUnitID);
    void loadFailed(const std::string& adUnitID, int errorCode);
    void displayed(const std::string& adUnitID);
    void hidden(const std::string& adUnitID);
    void clicked(const std::string& adUnitID);
    void failedToDisplay(const std::string& adUnitID, int errorCode);
    // Runs the stored callback, then the stored hook, and forgets both.
    void receivedReward(const std::string& adUnitID, const engine::AdReward& reward);

private:
    std::string _adUnitID;
    std::function<void()> _rewardCallback;
    // A copy: the caller's hook may be gone by the time the reward comes.
    std::optional<engine::EventHook<>> _rewardEvent;
    DelayedTask _delayed;
    engine::SubscriptionBag _subscriptions;
};
