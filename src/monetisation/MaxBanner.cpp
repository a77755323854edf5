/*
 * Keeps a banner on screen by reacting to mediation notifications. The constructor subscribes and
 * then creates the banner; a load leads to showBanner, and a failed load goes through the delayed
 * task back to createBanner. The handlers ignore the unit id they receive, which suits a single
 * banner wrapper.
 */
#include "monetisation/MaxBanner.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdMediation.h"

MaxBanner::MaxBanner(std::string adUnitID) : _adUnitID(std::move(adUnitID)) {
    auto& banner = engine::AdMediation::instance().banner;
    _subscriptions = {
        banner.loaded.subscribe([this](const std::string& id) { loaded(id); }),
        banner.loadFailed.subscribe([this](const std::string& id, int code) { loadFailed(id, code); }),
        banner.clicked.subscribe([this](const std::string& id) { clicked(id); }),
        banner.expanded.subscribe([this](const std::string& id) { expanded(id); }),
        banner.collapsed.subscribe([this](const std::string& id) { collapsed(id); }),
    };
    // Comes after the subscriptions, so the outcome of this first request finds its handlers in
    // place.
    createBanner();
}

void MaxBanner::createBanner() {
    engine::AdMediation::instance().createBanner(_adUnitID, engine::BannerPosition::BottomCenter);
}

void MaxBanner::showBanner() { engine::AdMediation::instance().showBanner(_adUnitID); }
void MaxBanner::hideBanner() { engine::AdMediation::instance().hideBanner(_adUnitID); }

void MaxBanner::loadAfterSeconds(int milliseconds) {
    _delayed.after(milliseconds, [this] { createBanner(); });
}

// Because each load shows the banner, a hideBanner call lasts only until the next load
// notification.
void MaxBanner::loaded(const std::string&) { showBanner(); }

void MaxBanner::loadFailed(const std::string&, int) {
    engine::Log::debug("banner faileD?");
    loadAfterSeconds(1500);
}

void MaxBanner::clicked(const std::string&) {}
void MaxBanner::expanded(const std::string&) {}
void MaxBanner::collapsed(const std::string&) {}
