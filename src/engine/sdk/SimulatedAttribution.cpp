/*
 * Records the set-up calls in order and keeps their latest values, then writes one init entry and
 * the later events to a journal. Events depend on initialize alone; the setters are not checked
 * for, so their order shows only in the call list and the init entry.
 */
#include "engine/sdk/SimulatedAttribution.h"

#include "engine/core/Log.h"
#include "engine/sdk/InstalledService.h"

#include <functional>

namespace engine {
namespace {

// Lets keys be compared without storing their text.
std::size_t keyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }

} // namespace

SimulatedAttribution::SimulatedAttribution(SimulatedAttributionOptions options) : journal_(std::move(options.logFile)) {}

SimulatedAttribution& SimulatedAttribution::install(SimulatedAttributionOptions options) {
    return detail::installSimulation<Attribution, SimulatedAttribution>(std::move(options));
}

void SimulatedAttribution::setCustomerUserId(std::string_view userId) {
    calls_.emplace_back("setCustomerUserId");
    customerUserId_ = userId;
}

void SimulatedAttribution::setDevKey(std::string_view devKey) {
    calls_.emplace_back("setDevKey");
    devKeyHash_ = keyHash(devKey);
}

void SimulatedAttribution::setIsDebug(bool debug) {
    calls_.emplace_back("setIsDebug");
    debug_ = debug;
}

void SimulatedAttribution::setAppId(std::string_view appId) {
    calls_.emplace_back("setAppId");
    appId_ = appId;
}

void SimulatedAttribution::initialize(std::string_view devKey, std::string_view callbackObjectName) {
    calls_.emplace_back("initialize");
    initKeyHash_ = keyHash(devKey);
    callbackObjectName_ = callbackObjectName;
    // A repeated call still replaces the key hash and callback object name above, but adds no
    // second init entry.
    if (initialized_) return;
    initialized_ = true;
    // The app id and debug flag are read here, once: setters called later do not change this
    // entry.
    journal_.append({{"time", journalTime()}, {"event", "init"}, {"app_id", appId_}, {"debug", debug_}});
}

void SimulatedAttribution::sendRichEvent(std::string_view eventName, const EventValues& values) {
    if (!initialized_) {
        Log::debugf("attribution event \"{}\" dropped: the attribution SDK is not initialised", eventName);
        return;
    }
    journal_.append({{"time", journalTime()}, {"event", eventName}, {"values", values}});
}

bool SimulatedAttribution::devKeyIs(std::string_view devKey) const {
    // Both hashes must match, so a key given to only one of the two calls does not pass.
    return devKeyHash_ == keyHash(devKey) && initKeyHash_ == keyHash(devKey);
}

} // namespace engine
