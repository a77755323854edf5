#pragma once
// ThirdParties — the one facade through which the game reaches its outside services: adverts
// (banner, interstitial, rewarded), app events and attribution.
//
// A component on the persistent "[PERSISTENT]ThirdParties" object. Before its first frame it
// starts, in this order: the day count, the publisher's reporting (for the custom user id), the
// app-events logger, the attribution SDK and the ad SDK. The rewarded wrapper comes when the
// ad SDK is up; the interstitial and banner wrappers by stage progress (AppLifecycleTracker) or
// by the "shouldInter" / "shouldBanner" preferences, whichever comes first. Keys and ad-unit
// ids are settings (ads.sdkKey, ads.android.*, ads.ios.*, attribution.devKey), never code.
// Show and log requests with no wrapper or logger yet do nothing, except that a rewarded
// request before the ad SDK is up grants its reward at once.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AppEvents.h"
#include "monetisation/FacebookEvents.h"
#include "monetisation/MaxBanner.h"
#include "monetisation/MaxInterstitial.h"
#include "monetisation/MaxRewarded.h"
#include "monetisation/Retention.h"

#include <functional>
#include <memory>
#include <string>

class ThirdParties : public engine::Component {
public:
    static constexpr const char* objectName = "[PERSISTENT]ThirdParties";
    static constexpr const char* attributionCallbackObject = "AppsFlyerTrackerCallbacks";

    // The facade: the one in the scene, or a new one on a new "[PERSISTENT]ThirdParties" object.
    static ThirdParties& instance();

    // Days since the first launch; 0 before the facade's first frame.
    int getRetention();
    float _interstitialInterval() const { return 45.0f; }

    void initInterstitial();
    void initBanner();
    void initRewarded();
    void showInterstitial();
    // Shows a rewarded advert if one is ready; `onSuccess` runs when it grants the reward. With
    // no rewarded wrapper yet (the ad SDK is not up), `onSuccess` runs at once.
    void showRewarded(std::function<void()> onSuccess);
    void showRewarded(const engine::EventHook<>& onSuccess);
    bool hasRewarded() const;
    void showBanner();
    void hideBanner();
    // `value` is accepted and not sent.
    void logEvent(const std::string& eventName, int value = 0, engine::EventParams* parameters = nullptr);
    void logPurchaseEvent(const std::string& eventName, double revenue);
    void onMaxSdkInitialized(const engine::AdSdkConfiguration& configuration);

    // What is there (tests, tools).
    MaxInterstitial* interstitial() const { return _interstitial.get(); }
    MaxBanner* banner() const { return _banner.get(); }
    MaxRewarded* rewarded() const { return _rewarded.get(); }
    FacebookEvents* fbEvents() const { return _fbEvents.get(); }
    const std::string& bannerAdUnit() const { return _bannerAdUnit; }
    const std::string& interstitialAdUnit() const { return _interstitialAdUnit; }
    const std::string& rewardedAdUnit() const { return _rewardedAdUnit; }

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine delayedLoad();

    static inline engine::Ref<ThirdParties> _instance;

    std::unique_ptr<MaxInterstitial> _interstitial;
    std::unique_ptr<MaxBanner> _banner;
    std::unique_ptr<MaxRewarded> _rewarded;
    std::unique_ptr<FacebookEvents> _fbEvents;
    std::unique_ptr<Retention> _retention;
    // Set as the editor would, from the settings.
    std::string _applovinKey;
    std::string _iosBanner, _iosInterstitial, _iosRewarded;
    std::string _androidBanner, _androidInterstitial, _androidRewarded;
    std::string _attributionDevKey;
    std::string _bannerAdUnit, _interstitialAdUnit, _rewardedAdUnit;
};
