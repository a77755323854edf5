/*
 * Connects a request for a rewarded advert with the reward that arrives later. showRewarded stores
 * the caller's callback or hook and starts the advert, and receivedReward runs whatever is stored;
 * closing the advert only loads the next one. The two forms of showRewarded use separate slots, so
 * storing one leaves the other in place.
 */
#include "monetisation/MaxRewarded.h"

#include <utility>

MaxRewarded::MaxRewarded(std::string adUnitID) : _adUnitID(std::move(adUnitID)) {
    auto& rewarded = engine::AdMediation::instance().rewarded;
    _subscriptions = {
        rewarded.loaded.subscribe([this](const std::string& id) { loaded(id); }),
        rewarded.loadFailed.subscribe([this](const std::string& id, int code) { loadFailed(id, code); }),
        rewarded.displayed.subscribe([this](const std::string& id) { displayed(id); }),
        rewarded.hidden.subscribe([this](const std::string& id) { hidden(id); }),
        rewarded.clicked.subscribe([this](const std::string& id) { clicked(id); }),
        rewarded.failedToDisplay.subscribe([this](const std::string& id, int code) { failedToDisplay(id, code); }),
        rewarded.receivedReward.subscribe([this](const std::string& id, const engine::AdReward& r) { receivedReward(id, r); }),
    };
    loadAd();
}

bool MaxRewarded::hasRewarded() const { return engine::AdMediation::instance().isRewardedAdReady(_adUnitID); }

void MaxRewarded::showRewarded(std::function<void()> rewardCallback) {
    // Checked before storing, so a refused request cannot replace a callback still waiting for its
    // reward.
    if (!hasRewarded()) return;
    // Stored before the advert is shown, so that a reward finds it however soon it comes.
    _rewardCallback = std::move(rewardCallback);
    engine::AdMediation::instance().showRewardedAd(_adUnitID);
}

void MaxRewarded::showRewarded(const engine::EventHook<>& rewardEvent) {
    if (!hasRewarded()) return;
    // A callback left from an earlier advert closed without reward stays in its own slot: the next
    // reward then runs that callback first and this hook after it.
    _rewardEvent = rewardEvent;
    engine::AdMediation::instance().showRewardedAd(_adUnitID);
}

void MaxRewarded::loadAd() { engine::AdMediation::instance().loadRewardedAd(_adUnitID); }

void MaxRewarded::loadAfterSeconds(int milliseconds) {
    _delayed.after(milliseconds, [this] { loadAd(); });
}

void MaxRewarded::loaded(const std::string&) {}
void MaxRewarded::loadFailed(const std::string&, int) { loadAfterSeconds(1500); }
void MaxRewarded::displayed(const std::string&) {}
void MaxRewarded::hidden(const std::string&) { loadAd(); }
void MaxRewarded::clicked(const std::string&) {}
// Waits before loading again, unlike hidden, so repeated display failures do not turn into a tight
// loop of requests.
void MaxRewarded::failedToDisplay(const std::string&, int) { loadAfterSeconds(500); }

void MaxRewarded::receivedReward(const std::string&, const engine::AdReward&) {
    // Taken out before running, so a reward that asks for the next advert keeps its new callback.
    if (auto callback = std::exchange(_rewardCallback, nullptr)) callback();
    // The exchange empties the slot, so one stored hook is paid at most once.
    if (auto event = std::exchange(_rewardEvent, std::nullopt)) event->invoke();
}
