/*
 * Delivers start-up and link answers through timers or direct calls, and writes events as JSON
 * objects to the journal. Callbacks wait in two lists, one for start-up and one for link requests,
 * until an answer empties them. Start-up must have succeeded before an activation or event is
 * recorded; link requests do not depend on it.
 */
#include "engine/sdk/SimulatedAppEvents.h"

#include "engine/core/Log.h"
#include "engine/sdk/InstalledService.h"

namespace engine {
namespace {

nlohmann::json toJson(const EventParams& parameters) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    return object;
}

} // namespace

SimulatedAppEvents::SimulatedAppEvents(SimulatedAppEventsOptions options)
    : options_(std::move(options)), journal_(options_.logFile) {}

SimulatedAppEvents& SimulatedAppEvents::install(SimulatedAppEventsOptions options) {
    return detail::installSimulation<AppEvents, SimulatedAppEvents>(std::move(options));
}

void SimulatedAppEvents::initialize(InitComplete onComplete) {
    if (initializeCompleted_) {
        // Already settled: a late caller is told too, in a later frame like every answer.
        timers_.after(0.0, [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
        return;
    }
    initCallbacks_.push_back(std::move(onComplete));
    if (initializeRequested_) return;
    initializeRequested_ = true;
    if (!options_.manual) timers_.after(options_.initDelay, [this] { completeInitialization(!options_.initFails); });
}

// Completion and success are kept apart: with false the waiting callers are still told, but events
// go on being dropped unless an earlier completion succeeded.
void SimulatedAppEvents::completeInitialization(bool succeeded) {
    if (succeeded) initialized_ = true;
    initializeCompleted_ = true;
    // The list is moved out first, so a callback that calls initialize again cannot disturb the
    // loop.
    auto callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

void SimulatedAppEvents::activateApp() {
    if (!initialized_) return;
    journal_.append({{"time", journalTime()}, {"event", "fb_mobile_activate_app"}});
}

void SimulatedAppEvents::logAppEvent(std::string_view name, std::optional<float> valueToSum, const EventParams& parameters) {
    if (!initialized_) {
        Log::debugf("app event \"{}\" dropped: the app-events SDK is not initialised", name);
        return;
    }
    nlohmann::json object = {{"time", journalTime()}, {"event", name}, {"parameters", toJson(parameters)}};
    if (valueToSum) object["valueToSum"] = *valueToSum;
    journal_.append(std::move(object));
}

void SimulatedAppEvents::fetchDeferredAppLink(AppLinkCallback callback) {
    appLinkRequests_.push_back(std::move(callback));
    if (options_.manual) return;
    // The first timer to fire answers the whole list: with a delay of 1.0 s, requests made at 0.0
    // s and 0.4 s are both answered at 1.0 s, and the second timer finds the list empty.
    timers_.after(options_.appLinkDelay, [this] { answerAppLinks({options_.deferredAppLink, {}}); });
}

void SimulatedAppEvents::answerAppLinks(const AppLinkResult& result) {
    auto requests = std::move(appLinkRequests_);
    appLinkRequests_.clear();
    for (auto& callback : requests)
        if (callback) callback(result);
}

} // namespace engine
