#pragma once
// FacebookEvents — the one way app events reach the app-events SDK.
//
// Made once by the SDK hub, it starts the SDK; when that is up it reports the app activation,
// logs "Launch" and follows the remote configuration's "Remote_ID". Every event gets the day
// count ("retention") and the remote id ("remote_id"), written into the map it is logged with.
// Events logged while the SDK is not initialised are dropped.
#include "engine/reactive/OwnedSubscription.h"
#include "engine/sdk/AppEvents.h"
#include "monetisation/Retention.h"

#include <memory>
#include <string>

class FacebookEvents {
public:
    explicit FacebookEvents(Retention& retentionTracker);
    FacebookEvents(const FacebookEvents&) = delete;
    FacebookEvents& operator=(const FacebookEvents&) = delete;

    // `value` is accepted and not sent. Without a map the logger's own shared map is used.
    void LogEvent(const std::string& eventName, int value = 0, engine::EventParams* parameters = nullptr);
    void LogPurchaseEvent(const std::string& eventName, double revenue);
    void initCallback();
    void updateRemoteID(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

    const std::string& remoteID() const { return _remoteID; }

private:
    engine::EventParams _params{{"remote_id", 0}, {"retention", 0}};
    Retention& _retention;
    std::string _remoteID = "default";
    engine::OwnedSubscription _remoteConfigDisposable;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};
