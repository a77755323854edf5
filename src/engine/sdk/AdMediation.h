#pragma once
// AdMediation — the ad-mediation SDK as the game calls it: consent, ids, initialisation, one
// banner per ad unit and full-screen interstitial and rewarded adverts.
//
//   auto& ads = engine::AdMediation::instance();
//   ads.sdkInitialized.subscribe(onReady);
//   ads.setSdkKey(key); ads.setUserId(id); ads.initializeSdk();
//   ads.loadInterstitial(unit);  ...  if (ads.isInterstitialReady(unit)) ads.showInterstitial(unit);
//
// Every call and every notification is on the main thread. Notifications carry the ad-unit id
// they concern; the failure ones carry an error code (AdErrorCode, or the network's own).
// A full-screen advert goes: show → displayed (or failedToDisplay) → [receivedReward] → hidden.
// A load goes: load → loaded (then ready until shown) or loadFailed (then nothing is in flight).
#include "engine/sdk/Notification.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace AdErrorCode {
inline constexpr int Unspecified = -1;
inline constexpr int NoFill = 204;             // no advert to give for this unit now
inline constexpr int NetworkError = -1000;
inline constexpr int InvalidAdUnit = -5001;    // empty or unknown ad-unit id
inline constexpr int AdNotReady = -24;         // show asked with nothing loaded
inline constexpr int AdAlreadyShowing = -23;   // show asked while another full-screen advert is up
} // namespace AdErrorCode

enum class BannerPosition { BottomCenter };

// What a rewarded advert grants, as the ad network labels it.
struct AdReward {
    std::string label;
    int amount = 0;
};

// Handed to the initialised notification.
struct AdSdkConfiguration {
    bool consentGranted = false;
};

// The notifications of one full-screen kind (interstitial or rewarded), by ad-unit id.
struct FullscreenAdNotifications {
    Notification<std::string> loaded;
    Notification<std::string, int> loadFailed;        // ad-unit id, error code
    Notification<std::string> displayed;
    Notification<std::string, int> failedToDisplay;   // ad-unit id, error code
    Notification<std::string> clicked;
    Notification<std::string> hidden;                 // the player closed it
};

struct RewardedAdNotifications : FullscreenAdNotifications {
    Notification<std::string, AdReward> receivedReward;
};

struct BannerAdNotifications {
    Notification<std::string> loaded;
    Notification<std::string, int> loadFailed;
    Notification<std::string> clicked;
    Notification<std::string> expanded;
    Notification<std::string> collapsed;
};

class AdMediation {
public:
    // The installed SDK; the desktop simulation with default behaviour if none was installed.
    static AdMediation& instance();
    // Replaces the process's SDK (the app at start-up, tests per case). Call while an
    // Application exists: a simulation runs its delays on the frame loop.
    static void install(std::unique_ptr<AdMediation> sdk);

    virtual ~AdMediation() = default;

    // ---- set-up, before initializeSdk ----
    virtual void setHasUserConsent(bool granted) = 0;
    virtual void setSdkKey(std::string_view sdkKey) = 0;
    virtual void setUserId(std::string_view userId) = 0;
    // Starts initialisation; `sdkInitialized` follows once, later.
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;

    // ---- banner: creating it starts its loading; shown or hidden independently of loading ----
    virtual void createBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void showBanner(std::string_view adUnitId) = 0;
    virtual void hideBanner(std::string_view adUnitId) = 0;

    // ---- full-screen adverts ----
    virtual void loadInterstitial(std::string_view adUnitId) = 0;
    virtual bool isInterstitialReady(std::string_view adUnitId) const = 0;
    virtual void showInterstitial(std::string_view adUnitId) = 0;
    virtual void loadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool isRewardedAdReady(std::string_view adUnitId) const = 0;
    virtual void showRewardedAd(std::string_view adUnitId) = 0;

    Notification<AdSdkConfiguration> sdkInitialized;
    BannerAdNotifications banner;
    FullscreenAdNotifications interstitial;
    RewardedAdNotifications rewarded;
};

} // namespace engine
