/*
 * Takes each advert unit from None through Loading and Ready to Showing and back to None, and
 * announces the steps through notifications. `load` starts a timer whose answer draws the outcome
 * and ends in `makeReady` or `failLoad`; `show` fills `showing_`, the single full-screen advert,
 * and a per-frame countdown runs until `close` frees the unit. Banners stop at Ready, with a
 * separate flag for being shown. Manual mode leaves out the automatic answers, and the caller
 * reaches the same methods directly.
 */
#include "engine/sdk/SimulatedAdMediation.h"

#include "engine/core/Time.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/sdk/InstalledService.h"

namespace engine {

// The seed is read from `options_` because the parameter has been moved from by then; this relies
// on `options_` being declared before `random_`.
SimulatedAdMediation::SimulatedAdMediation(SimulatedAdsOptions options)
    : options_(std::move(options)), random_(options_.seed) {}


SimulatedAdMediation& SimulatedAdMediation::install(SimulatedAdsOptions options) {
    return detail::installSimulation<AdMediation, SimulatedAdMediation>(std::move(options));
}

// Asking creates the default simulation if nothing is installed, so null means that another
// implementation is in place. The pointer is good until the next install, so fetch it at each use.
SimulatedAdMediation* SimulatedAdMediation::current() { return dynamic_cast<SimulatedAdMediation*>(&AdMediation::instance()); }

// ---- initialisation ---------------------------------------------------------------------------

void SimulatedAdMediation::initializeSdk() {
    if (initializeRequested_) return;
    initializeRequested_ = true;
    if (!options_.manual) timers_.after(options_.initDelay, [this] { completeInitialization(); });
}

void SimulatedAdMediation::completeInitialization() {
    // Both the timer and a direct call can arrive here; the second one is ignored, so
    // `sdkInitialized` is sent once.
    if (initialized_) return;
    initialized_ = true;
    sdkInitialized.emit(AdSdkConfiguration{consent_});
}

// ---- loading ----------------------------------------------------------------------------------

void SimulatedAdMediation::createBanner(std::string_view adUnitId, BannerPosition position) {
    Unit& u = unit(AdKind::Banner, adUnitId);
    u.position = position;
    // Creating a banner again replaces it: the new one loads afresh.
    if (u.state == SimulatedAdState::Ready) u.state = SimulatedAdState::None;
    // `bannerShown` survives the replacement, so a banner that was on screen returns once loaded
    // without another `showBanner`. If a load is already in flight, only the position changes.
    load(AdKind::Banner, adUnitId);
}

// May come before `createBanner`: the flag is kept in the unit and takes effect when the banner is
// Ready.
void SimulatedAdMediation::showBanner(std::string_view adUnitId) { unit(AdKind::Banner, adUnitId).bannerShown = true; }
void SimulatedAdMediation::hideBanner(std::string_view adUnitId) { unit(AdKind::Banner, adUnitId).bannerShown = false; }

void SimulatedAdMediation::load(AdKind kind, std::string_view adUnitId) {
    Unit& u = unit(kind, adUnitId);
    // Counted before the state check, so `loadCount` includes requests that change nothing.
    ++u.loads;
    // One advert per unit: a load while one is in flight, ready or on screen changes nothing.
    if (u.state != SimulatedAdState::None) return;
    u.state = SimulatedAdState::Loading;
    if (options_.manual) return;
    // The id is copied because the caller's view may be gone when the timer fires. The timer's own
    // id is kept so that `settleLoad` can cancel it.
    u.answer = timers_.after(options_.loadDelay, [this, kind, id = std::string(adUnitId)] { answerLoad(kind, id); });
}

void SimulatedAdMediation::answerLoad(AdKind kind, const std::string& adUnitId) {
    // This timer has fired, so its id must not be cancelled later.
    unit(kind, adUnitId).answer = 0;
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    if (adUnitId.empty()) failLoad(kind, adUnitId, AdErrorCode::InvalidAdUnit);
    else if (chance(random_) < options_.failureRate) failLoad(kind, adUnitId, AdErrorCode::NetworkError);
    else if (!(chance(random_) < options_.fillRate)) failLoad(kind, adUnitId, AdErrorCode::NoFill);
    else makeReady(kind, adUnitId);
}

void SimulatedAdMediation::makeReady(AdKind kind, std::string_view adUnitId) {
    if (settleLoad(kind, adUnitId, SimulatedAdState::Ready)) notifyLoaded(kind, std::string(adUnitId));
}

void SimulatedAdMediation::failLoad(AdKind kind, std::string_view adUnitId, int errorCode) {
    if (settleLoad(kind, adUnitId, SimulatedAdState::None)) notifyLoadFailed(kind, std::string(adUnitId), errorCode);
}

bool SimulatedAdMediation::settleLoad(AdKind kind, std::string_view adUnitId, SimulatedAdState outcome) {
    Unit& u = unit(kind, adUnitId);
    if (u.state == SimulatedAdState::Showing) return false;
    // Without this, the delayed draw could overrule an outcome already set by a direct `makeReady`
    // or `failLoad`.
    timers_.cancel(u.answer);
    u.answer = 0;
    u.state = outcome;
    return true;
}

void SimulatedAdMediation::notifyLoaded(AdKind kind, const std::string& adUnitId) {
    if (kind == AdKind::Banner) banner.loaded.emit(adUnitId);
    else fullscreen(kind).loaded.emit(adUnitId);
}

void SimulatedAdMediation::notifyLoadFailed(AdKind kind, const std::string& adUnitId, int errorCode) {
    if (kind == AdKind::Banner) banner.loadFailed.emit(adUnitId, errorCode);
    else fullscreen(kind).loadFailed.emit(adUnitId, errorCode);
}

FullscreenAdNotifications& SimulatedAdMediation::fullscreen(AdKind kind) {
    // Anything but Rewarded maps to the interstitial, so callers must deal with banners first.
    return kind == AdKind::Rewarded ? static_cast<FullscreenAdNotifications&>(rewarded) : interstitial;
}

// ---- showing ----------------------------------------------------------------------------------

void SimulatedAdMediation::show(AdKind kind, std::string_view adUnitId) {
    const std::string id(adUnitId);
    // Failures go out through a timer and not from inside the call, as `displayed` does below.
    auto failLater = [this, kind, id](int code) {
        timers_.after(0.0, [this, kind, id, code] { fullscreen(kind).failedToDisplay.emit(id, code); });
    };
    Unit& u = unit(kind, adUnitId);
    // The order decides the code reported: an advert on screen comes before an unready unit. A
    // failure requested by `failNextDisplay` waits for a show that passes both checks.
    if (showing_) return failLater(AdErrorCode::AdAlreadyShowing);
    if (u.state != SimulatedAdState::Ready) return failLater(AdErrorCode::AdNotReady);
    if (nextDisplayFailure_) {
        const int code = *std::exchange(nextDisplayFailure_, std::nullopt);
        u.state = SimulatedAdState::None;   // the advert is spent
        return failLater(code);
    }
    u.state = SimulatedAdState::Showing;
    showing_ = Showing{kind, id, kind == AdKind::Rewarded ? options_.rewardedSeconds : options_.interstitialSeconds, false, false};
    timers_.after(0.0, [this, kind, id] {
        // The advert may have been closed, or another shown, before this timer fires.
        // `displayedSent` also covers the same unit being shown again in between: two timers then
        // find it, and the first one sends.
        if (!showing_ || showing_->displayedSent || showing_->adUnitId != id || showing_->kind != kind) return;
        showing_->displayedSent = true;
        fullscreen(kind).displayed.emit(id);
    });
    countdown_ = everyUpdate().subscribe([this](long long) { tickCountdown(); });
}

void SimulatedAdMediation::tickCountdown() {
    // Once the countdown has reached 0, further ticks do nothing, so the reward and the automatic
    // close are not repeated.
    if (!showing_ || showing_->secondsLeft <= 0.0) return;
    showing_->secondsLeft -= Time::unscaledDeltaTime();
    // Subtracting frame times leaves rounding errors; a remainder this small counts as finished
    // and does not cost another frame.
    if (showing_->secondsLeft > 1e-6) return;
    showing_->secondsLeft = 0.0;
    if (options_.manual) return;
    // Must come before `close`, which clears the `showing_` that the reward needs.
    if (showing_->kind == AdKind::Rewarded) grantReward();
    if (options_.autoClose) close();
}

void SimulatedAdMediation::grantReward() {
    if (!showing_ || showing_->kind != AdKind::Rewarded || showing_->rewardGranted) return;
    // Set before notifying, so a handler that calls back in cannot earn a second reward.
    showing_->rewardGranted = true;
    rewarded.receivedReward.emit(showing_->adUnitId, options_.reward);
}

void SimulatedAdMediation::click() {
    if (showing_) fullscreen(showing_->kind).clicked.emit(showing_->adUnitId);
}

void SimulatedAdMediation::close() {
    if (!showing_) return;
    // Copied because `endShowing` clears `showing_`. The state is cleared before the
    // notifications, so a `hidden` handler can load or show the next advert at once.
    const Showing closed = *showing_;
    endShowing();
    // An advert closed within its first frame was still displayed.
    if (!closed.displayedSent) fullscreen(closed.kind).displayed.emit(closed.adUnitId);
    fullscreen(closed.kind).hidden.emit(closed.adUnitId);
}

void SimulatedAdMediation::endShowing() {
    // Needs `showing_` to be filled, and must run before the reset because it reads the unit's key
    // from it.
    unit(showing_->kind, showing_->adUnitId).state = SimulatedAdState::None;
    showing_.reset();
    countdown_.reset();
}

// ---- what is there ----------------------------------------------------------------------------

const SimulatedAdMediation::Unit* SimulatedAdMediation::findUnit(AdKind kind, std::string_view adUnitId) const {
    // Unlike `unit`, this does not insert, so asking about an unknown id leaves no entry behind.
    auto it = units_.find(Key{kind, std::string(adUnitId)});
    return it == units_.end() ? nullptr : &it->second;
}

SimulatedAdState SimulatedAdMediation::state(AdKind kind, std::string_view adUnitId) const {
    const Unit* u = findUnit(kind, adUnitId);
    return u ? u->state : SimulatedAdState::None;
}

int SimulatedAdMediation::loadCount(AdKind kind, std::string_view adUnitId) const {
    const Unit* u = findUnit(kind, adUnitId);
    return u ? u->loads : 0;
}

bool SimulatedAdMediation::bannerVisible(std::string_view adUnitId) const {
    const Unit* u = findUnit(AdKind::Banner, adUnitId);
    return u && u->state == SimulatedAdState::Ready && u->bannerShown;
}

bool SimulatedAdMediation::anyBannerVisible() const {
    for (const auto& [key, u] : units_)
        if (key.first == AdKind::Banner && u.state == SimulatedAdState::Ready && u.bannerShown) return true;
    return false;
}

std::optional<BannerPosition> SimulatedAdMediation::bannerPosition(std::string_view adUnitId) const {
    const Unit* u = findUnit(AdKind::Banner, adUnitId);
    return u ? u->position : std::nullopt;
}

} // namespace engine
