/*
 * Sends app events once the SDK is up and keeps earlier ones in _pending. Both logging methods go
 * through sendOrKeep, which decides by _sdkState. initCallback sets that state, then has the queue
 * sent or dropped; after a failure new events are discarded at once.
 */
#include "monetisation/FacebookEvents.h"

#include "engine/core/Log.h"
#include "engine/sdk/RemoteConfig.h"

namespace {
constexpr const char* remoteIdKey = "Remote_ID";
}

FacebookEvents::FacebookEvents(Retention& retentionTracker) : _retention(retentionTracker) {
    // The SDK may answer after this logger is gone (a new run in tests).
    std::weak_ptr<const bool> alive = _alive;
    engine::AppEvents::instance().initialize([this, alive] {
        if (!alive.expired()) initCallback();
    });
}

void FacebookEvents::initCallback() {
    auto& sdk = engine::AppEvents::instance();
    if (!sdk.isInitialized()) {
        engine::Log::debug("Init callback called but not initializeD? ???");
        _sdkState = SdkState::Failed;
        flushPending(false);
        return;
    }
    _sdkState = SdkState::Up;
    sdk.activateApp();
    // The state is already Up, so this is sent at once, ahead of the events waiting in _pending.
    LogEvent("Launch", 0, nullptr);
    auto& remote = engine::RemoteConfig::instance();
    _remoteID = remote.getString(remoteIdKey, "default");
    _remoteConfigDisposable = remote.fetchCompleted.subscribe(
        [this](bool fromServer, bool changed, int response) { updateRemoteID(fromServer, changed, response); });
    // Flushing comes after _remoteID is read, because the kept events are stamped with it.
    flushPending(true);
}

void FacebookEvents::send(const PendingEvent& event) {
    engine::AppEvents::instance().logAppEvent(event.name, event.valueToSum, event.parameters);
}

void FacebookEvents::sendOrKeep(PendingEvent event) {
    if (_sdkState == SdkState::Up) send(event);
    else _pending.push_back(std::move(event));
}

void FacebookEvents::flushPending(bool sdkUp) {
    auto pending = std::move(_pending);
    _pending.clear();
    if (!sdkUp) {
        if (!pending.empty())
            engine::Log::warningf("{} app events logged before the app-events SDK started are dropped: it did not start",
                                  pending.size());
        return;
    }
    for (auto& event : pending) {
        // These events took their remote_id when logged, before the configuration was read, so it
        // is replaced here. Purchase events have `common` false and go out unchanged.
        if (event.common) event.parameters["remote_id"] = _remoteID;
        send(event);
    }
}

void FacebookEvents::updateRemoteID(bool, bool, int serverResponse) {
    // Any response other than 200 sets the id to "default", even if another was read before.
    _remoteID = serverResponse == 200 ? engine::RemoteConfig::instance().getString(remoteIdKey, "default") : "default";
}

void FacebookEvents::LogEvent(const std::string& eventName, int, engine::EventParams* parameters) {
    if (_sdkState == SdkState::Failed) return;
    // A caller's map is written to directly, so both keys below remain in it after the call.
    engine::EventParams& map = parameters ? *parameters : _params;
    map["retention"] = _retention.day();
    map["remote_id"] = _remoteID;
    sendOrKeep({eventName, std::nullopt, map, true});
}

void FacebookEvents::LogPurchaseEvent(const std::string& eventName, double revenue) {
    if (_sdkState == SdkState::Failed) return;
    sendOrKeep({eventName, static_cast<float>(revenue), {{"fb_currency", std::string("USD")}}, false});
}
