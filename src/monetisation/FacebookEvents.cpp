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
        return;
    }
    sdk.activateApp();
    LogEvent("Launch", 0, nullptr);
    auto& remote = engine::RemoteConfig::instance();
    _remoteID = remote.getString(remoteIdKey, "default");
    _remoteConfigDisposable = remote.fetchCompleted.subscribe(
        [this](bool fromServer, bool changed, int response) { updateRemoteID(fromServer, changed, response); });
}

void FacebookEvents::updateRemoteID(bool, bool, int serverResponse) {
    _remoteID = serverResponse == 200 ? engine::RemoteConfig::instance().getString(remoteIdKey, "default") : "default";
}

void FacebookEvents::LogEvent(const std::string& eventName, int, engine::EventParams* parameters) {
    auto& sdk = engine::AppEvents::instance();
    if (!sdk.isInitialized()) return;
    engine::EventParams& map = parameters ? *parameters : _params;
    map["retention"] = _retention.day();
    map["remote_id"] = _remoteID;
    sdk.logAppEvent(eventName, std::nullopt, map);
}

void FacebookEvents::LogPurchaseEvent(const std::string& eventName, double revenue) {
    auto& sdk = engine::AppEvents::instance();
    if (!sdk.isInitialized()) return;
    sdk.logAppEvent(eventName, static_cast<float>(revenue), {{"fb_currency", std::string("USD")}});
}
