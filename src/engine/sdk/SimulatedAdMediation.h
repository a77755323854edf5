#pragma once
// SimulatedAdMediation — the desktop stand-in for the ad-mediation SDK.
//
// It behaves like the real service seen from the game: initialisation and loads answer after a
// delay in real time, a load finds an advert with the fill rate or fails with the failure
// rate, a shown full-screen advert covers the screen with a countdown and a close button (a
// rewarded one grants its reward when the countdown ends, not when closed early), and the
// banner sits at the bottom centre while loaded and shown. What the player sees is drawn by
// SimulatedAdScreen from the state here; its close button calls close().
//
// Tests make one with `manual = true` and drive it: nothing then answers by itself, and
// makeReady / failLoad / completeInitialization / grantReward / close say what happens.
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SimulationTimers.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };
enum class SimulatedAdState { None, Loading, Ready, Showing };

struct SimulatedAdsOptions {
    double initDelay = 0.5;            // seconds from initializeSdk to sdkInitialized
    double loadDelay = 2.0;            // seconds from a load (or banner creation) to its answer
    float fillRate = 1.0f;             // chance that a load which did not fail finds an advert
    float failureRate = 0.0f;          // chance that a load fails with a network error
    double interstitialSeconds = 5.0;  // countdown of a shown interstitial
    double rewardedSeconds = 15.0;     // watching time that earns the reward
    bool autoClose = false;            // closes a full-screen advert itself when its countdown ends
    bool manual = false;               // nothing answers by itself (tests)
    std::uint32_t seed = 1;            // of the fill and failure draws
    AdReward reward{"coins", 1};
};

class SimulatedAdMediation final : public AdMediation {
public:
    struct Showing {
        AdKind kind;
        std::string adUnitId;
        double secondsLeft;   // countdown, real time
        bool rewardGranted;
        bool displayedSent;   // `displayed` is delivered in the frame after the show
    };

    explicit SimulatedAdMediation(SimulatedAdsOptions options = {});

    // Installs a new simulation as the process's SDK and returns it.
    static SimulatedAdMediation& install(SimulatedAdsOptions options = {});
    // The process's SDK if it is a simulation, else null.
    static SimulatedAdMediation* current();

    // ---- AdMediation ----
    void setHasUserConsent(bool granted) override { consent_ = granted; }
    void setSdkKey(std::string_view sdkKey) override { sdkKey_ = sdkKey; }
    void setUserId(std::string_view userId) override { userId_ = userId; }
    void initializeSdk() override;
    bool isInitialized() const override { return initialized_; }
    void createBanner(std::string_view adUnitId, BannerPosition position) override;
    void showBanner(std::string_view adUnitId) override;
    void hideBanner(std::string_view adUnitId) override;
    void loadInterstitial(std::string_view adUnitId) override { load(AdKind::Interstitial, adUnitId); }
    bool isInterstitialReady(std::string_view adUnitId) const override { return state(AdKind::Interstitial, adUnitId) == SimulatedAdState::Ready; }
    void showInterstitial(std::string_view adUnitId) override { show(AdKind::Interstitial, adUnitId); }
    void loadRewardedAd(std::string_view adUnitId) override { load(AdKind::Rewarded, adUnitId); }
    bool isRewardedAdReady(std::string_view adUnitId) const override { return state(AdKind::Rewarded, adUnitId) == SimulatedAdState::Ready; }
    void showRewardedAd(std::string_view adUnitId) override { show(AdKind::Rewarded, adUnitId); }

    // ---- what happens (tests, and the advert screen's buttons) ----
    void completeInitialization();
    // A load in flight (or none) ends with an advert / with a failure, now.
    void makeReady(AdKind kind, std::string_view adUnitId);
    void failLoad(AdKind kind, std::string_view adUnitId, int errorCode = AdErrorCode::NoFill);
    // The next full-screen show fails to display with this code.
    void failNextDisplay(int errorCode = AdErrorCode::Unspecified) { nextDisplayFailure_ = errorCode; }
    // The rewarded advert on screen grants its reward (once).
    void grantReward();
    void click();
    // The player closes the advert on screen.
    void close();

    // ---- what is there ----
    SimulatedAdState state(AdKind kind, std::string_view adUnitId) const;
    int loadCount(AdKind kind, std::string_view adUnitId) const;   // loads (banner: creations) asked
    const std::optional<Showing>& showing() const { return showing_; }
    // Loaded and shown: the banner is on screen, at its position.
    bool bannerVisible(std::string_view adUnitId) const;
    // Whether any banner is on screen.
    bool anyBannerVisible() const;
    std::optional<BannerPosition> bannerPosition(std::string_view adUnitId) const;
    bool consent() const { return consent_; }
    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& userId() const { return userId_; }
    bool initializeRequested() const { return initializeRequested_; }
    const SimulatedAdsOptions& options() const { return options_; }

private:
    struct Unit {
        SimulatedAdState state = SimulatedAdState::None;
        SimulationTimers::Id answer = 0;
        int loads = 0;
        bool bannerShown = false;
        std::optional<BannerPosition> position;
    };
    using Key = std::pair<AdKind, std::string>;

    Unit& unit(AdKind kind, std::string_view adUnitId) { return units_[Key{kind, std::string(adUnitId)}]; }
    const Unit* findUnit(AdKind kind, std::string_view adUnitId) const;
    void load(AdKind kind, std::string_view adUnitId);
    void answerLoad(AdKind kind, const std::string& adUnitId);
    // Ends the unit's load in `outcome`, its pending answer dropped; false, changing nothing,
    // while the unit's advert is on screen.
    bool settleLoad(AdKind kind, std::string_view adUnitId, SimulatedAdState outcome);
    void show(AdKind kind, std::string_view adUnitId);
    void tickCountdown();
    void endShowing();
    void notifyLoaded(AdKind kind, const std::string& adUnitId);
    void notifyLoadFailed(AdKind kind, const std::string& adUnitId, int errorCode);
    FullscreenAdNotifications& fullscreen(AdKind kind);

    SimulatedAdsOptions options_;
    SimulationTimers timers_;
    std::mt19937 random_;
    std::map<Key, Unit> units_;
    std::optional<Showing> showing_;
    OwnedSubscription countdown_;
    std::optional<int> nextDisplayFailure_;
    std::string sdkKey_;
    std::string userId_;
    bool consent_ = false;
    bool initializeRequested_ = false;
    bool initialized_ = false;
};

} // namespace engine
