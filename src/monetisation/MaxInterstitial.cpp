/*
 * Runs a load, show and reload cycle for one interstitial and limits how often it appears.
 * Mediation notifications drive the cycle, while showInterstitial only reads what they leave
 * behind: the advert's readiness and _shownTimestamp. A refused request is not queued, so the
 * caller has to ask again later.
 */
#include "monetisation/MaxInterstitial.h"

#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"

MaxInterstitial::MaxInterstitial(std::string adUnitID) : _adUnitID(std::move(adUnitID)) {
    auto& ads = engine::AdMediation::instance();
    // Notifications are not told apart by unit: one wrapper per kind.
    _subscriptions = {
        ads.interstitial.loaded.subscribe([this](const std::string& id) { loaded(id); }),
        ads.interstitial.loadFailed.subscribe([this](const std::string& id, int code) { loadFailed(id, code); }),
        ads.interstitial.hidden.subscribe([this](const std::string& id) { hidden(id); }),
        ads.interstitial.displayed.subscribe([this](const std::string& id) { displayed(id); }),
        ads.interstitial.failedToDisplay.subscribe([this](const std::string& id, int code) { failedToDisplay(id, code); }),
        ads.interstitial.clicked.subscribe([this](const std::string& id) { clicked(id); }),
        ads.rewarded.hidden.subscribe([this](const std::string& id) { resetTimestamp(id); }),
        ads.interstitial.hidden.subscribe([this](const std::string& id) { resetTimestamp(id); }),
    };
    loadAd();
    // Starting the clock here holds back the first advert by a full interval too.
    _shownTimestamp = engine::Time::realtimeSinceStartup();
}

void MaxInterstitial::showInterstitial(float interval) {
    auto& ads = engine::AdMediation::instance();
    // The comparison is strict: with an interval of 45 and an advert closed at 100 s, a request at
    // 145 s is refused and one at 146 s goes ahead if an advert is ready.
    if (engine::Time::realtimeSinceStartup() - _shownTimestamp > interval && ads.isInterstitialReady(_adUnitID))
        ads.showInterstitial(_adUnitID);
}

void MaxInterstitial::loadAd() { engine::AdMediation::instance().loadInterstitial(_adUnitID); }

void MaxInterstitial::loadAfterSeconds(int milliseconds) {
    _delayed.after(milliseconds, [this] { loadAd(); });
}

// Bound to the hidden notifications, so the interval counts from an advert's closing, not its
// opening.
void MaxInterstitial::resetTimestamp(const std::string&) { _shownTimestamp = engine::Time::realtimeSinceStartup(); }

void MaxInterstitial::loaded(const std::string&) {}
void MaxInterstitial::loadFailed(const std::string&, int) { loadAfterSeconds(1500); }
void MaxInterstitial::hidden(const std::string&) { loadAd(); }
void MaxInterstitial::displayed(const std::string&) {}
// Leaves _shownTimestamp alone: the failed attempt costs no interval, and a new request can
// succeed once the replacement is ready.
void MaxInterstitial::failedToDisplay(const std::string&, int) { loadAd(); }
void MaxInterstitial::clicked(const std::string&) {}
