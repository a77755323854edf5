/*
 * Owns the advert wrappers, the event logger and the day count, and forwards the game's calls to
 * them. awake copies keys and unit ids from the settings, start uses them to bring up the SDKs,
 * and the ad SDK's answer creates the rewarded wrapper and starts the delayed creation of the
 * others. An empty wrapper pointer means that the service is not up yet, and the forwarding
 * methods test for it on each call.
 */
#include "monetisation/ThirdParties.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/sdk/Attribution.h"
#include "reporting/EveryDay.h"

// Looks for the object first and the component second, so an object already in the scene without
// the component gets one added instead of a second object being made. The result is cached for
// later calls.
ThirdParties& ThirdParties::instance() {
    if (_instance) return *_instance;
    engine::GameObject* object = engine::GameObject::find(objectName);
    if (!object) object = &engine::GameObject::create(objectName);
    ThirdParties* facade = object->getComponent<ThirdParties>();
    if (!facade) facade = &object->addComponent<ThirdParties>();
    _instance = facade;
    return *facade;
}

void ThirdParties::awake() {
    engine::GameObject::dontDestroyOnLoad(gameObject());
    const auto& settings = engine::Settings::global();
    _applovinKey = settings.getString("ads.sdkKey");
    _iosBanner = settings.getString("ads.ios.banner");
    _iosInterstitial = settings.getString("ads.ios.interstitial");
    _iosRewarded = settings.getString("ads.ios.rewarded");
    _androidBanner = settings.getString("ads.android.banner");
    _androidInterstitial = settings.getString("ads.android.interstitial");
    _androidRewarded = settings.getString("ads.android.rewarded");
    _attributionDevKey = settings.getString("attribution.devKey");
    // This is the Android build: the iOS ids are kept for an iOS one.
    _bannerAdUnit = _androidBanner;
    _interstitialAdUnit = _androidInterstitial;
    _rewardedAdUnit = _androidRewarded;
}

void ThirdParties::start() {
    _retention = std::make_unique<Retention>();
    const std::string customUserId = Brisklane::EveryDay::CustomUserID();
    // Needs _retention to exist already, because the logger keeps a reference to it; the tracker
    // must outlive the logger's use of it.
    _fbEvents = std::make_unique<FacebookEvents>(*_retention);

    auto& attribution = engine::Attribution::instance();
    attribution.setCustomerUserId(customUserId);
    attribution.setDevKey(_attributionDevKey);
    attribution.setIsDebug(true);
    attribution.setAppId(engine::DeviceIdentity::packageIdentifier());
    attribution.initialize(_attributionDevKey, attributionCallbackObject);

    auto& ads = engine::AdMediation::instance();
    ads.setHasUserConsent(true);
    // Subscribed before initializeSdk, so the answer cannot arrive unheard; the rewarded wrapper
    // depends on it.
    ads.sdkInitialized.subscribe([this](const engine::AdSdkConfiguration& c) { onMaxSdkInitialized(c); }).addTo(gameObject());
    ads.setSdkKey(_applovinKey);
    ads.setUserId(customUserId);
    ads.initializeSdk();
}

int ThirdParties::getRetention() { return _retention ? _retention->day() : 0; }

void ThirdParties::initInterstitial() {
    // The guard lets stage progress and delayedLoad both call this: whichever comes second changes
    // nothing, and the running wrapper keeps its loaded advert and its interval.
    if (!_interstitial) _interstitial = std::make_unique<MaxInterstitial>(_interstitialAdUnit);
}

void ThirdParties::initBanner() {
    if (_banner) return;
    _banner = std::make_unique<MaxBanner>(_bannerAdUnit);
    _banner->showBanner();
}

void ThirdParties::initRewarded() {
    if (!_rewarded) _rewarded = std::make_unique<MaxRewarded>(_rewardedAdUnit);
}

void ThirdParties::showInterstitial() {
    if (_interstitial) _interstitial->showInterstitial(_interstitialInterval());
}

void ThirdParties::showRewarded(std::function<void()> onSuccess) {
    // Without a wrapper the reward is granted here, if the callback is not empty. Once a wrapper
    // exists, a request with no advert ready is dropped instead.
    if (_rewarded) _rewarded->showRewarded(std::move(onSuccess));
    else if (onSuccess) onSuccess();
}

void ThirdParties::showRewarded(const engine::EventHook<>& onSuccess) {
    if (_rewarded) _rewarded->showRewarded(onSuccess);
    else onSuccess.invoke();
}

// Answers true without a wrapper to match showRewarded, which grants the reward at once in that
// state; a caller that checks first still gets through.
bool ThirdParties::hasRewarded() const { return _rewarded ? _rewarded->hasRewarded() : true; }

void ThirdParties::showBanner() {
    if (_banner) _banner->showBanner();
}

void ThirdParties::hideBanner() {
    if (_banner) _banner->hideBanner();
}

void ThirdParties::logEvent(const std::string& eventName, int value, engine::EventParams* parameters) {
    if (_fbEvents) _fbEvents->LogEvent(eventName, value, parameters);
}

void ThirdParties::logPurchaseEvent(const std::string& eventName, double revenue) {
    if (_fbEvents) _fbEvents->LogPurchaseEvent(eventName, revenue);
}

// The rewarded wrapper loads as soon as it is made, so it has to wait for this notification.
void ThirdParties::onMaxSdkInitialized(const engine::AdSdkConfiguration&) {
    initRewarded();
    engine::startRoutine(*this, delayedLoad());
}

// Staggers the loads. With both preferences high enough, the interstitial wrapper comes 1 + 3 = 4
// s after the SDK is up and the banner 3 s later, at 7 s; with only the banner's, it comes at 4 s.
engine::Routine ThirdParties::delayedLoad() {
    co_await engine::waitRealSeconds(1.0);
    if (engine::Prefs::getInt("shouldInter", -1) >= 2) {
        co_await engine::waitRealSeconds(3.0);
        initInterstitial();
    }
    // Stricter than the test above: a value of 2 is enough for the interstitial but not for the
    // banner. An unset preference reads as -1 and fails both.
    if (engine::Prefs::getInt("shouldBanner", -1) > 2) {
        co_await engine::waitRealSeconds(3.0);
        initBanner();
    }
}
