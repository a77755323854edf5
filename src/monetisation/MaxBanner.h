#pragma once
// MaxBanner — the banner ad unit at the bottom centre of the screen.
//
// Created (and so loading) at construction; shown again on every load; a failed load creates
// it again 1500 ms later, without limit.
#include "engine/reactive/SubscriptionBag.h"
#include "monetisation/DelayedTask.h"

#include <string>

class MaxBanner {
public:
    explicit MaxBanner(std::string adUnitID);
    MaxBanner(const MaxBanner&) = delete;
    MaxBanner& operator=(const MaxBanner&) = delete;

    void showBanner();
    void hideBanner();
    // The wait is in milliseconds, whatever the name says; then the banner is created again.
    void loadAfterSeconds(int milliseconds);

    void loaded(const std::string& adUnitID);
    void loadFailed(const std::string& adUnitID, int errorCode);
    void clicked(const std::string& adUnitID);
    void expanded(const std::string& adUnitID);
    void collapsed(const std::string& adUnitID);

private:
    void createBanner();

    std::string _adUnitID;
    DelayedTask _delayed;
    engine::SubscriptionBag _subscriptions;
};
