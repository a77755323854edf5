#pragma once
// FacebookEvents — the one way app events reach the app-events SDK.
//
// Made once by the SDK hub, it starts the SDK; when that is up it reports the app activation,
// logs "Launch" and follows the remote configuration's "Remote_ID". Every event gets the day
// count ("retention") and the remote id ("remote_id"), written into the map it is logged with.
// Events logged while the SDK is still starting are kept, in order, and sent once it is up,
// right after "Launch" (the stage tracker logs its first events in the first frame, long before
// the SDK answers). If its start-up fails they are dropped, with one log line; from then on
// every event is dropped.
#include "engine/reactive/OwnedSubscription.h"
#include "engine/sdk/AppEvents.h"
#include "monetisation/Retention.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // An event logged before the SDK was up; `common` ones get the remote id known when they go.
    struct PendingEvent {
        std::string name;
        std::optional<float> valueToSum;
        engine::EventParams parameters;
        bool common = true;
    };
    void send(const PendingEvent& event);
    // Sends at once when the SDK is up, keeps it while it is starting.
    void sendOrKeep(PendingEvent event);
    // Sends what waited for the SDK, or drops it when the SDK did not start.
    void flushPending(bool sdkUp);

    engine::EventParams _params{{"remote_id", 0}, {"retention", 0}};
    Retention& _retention;
    std::string _remoteID = "default";
    engine::OwnedSubscription _remoteConfigDisposable;
    // Up once this logger's start-up callback saw the SDK initialised: an event sent straight
    // away before then would overtake the ones still waiting.
    enum class SdkState { Starting, Up, Failed };
    SdkState _sdkState = SdkState::Starting;
    std::vector<PendingEvent> _pending;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};
