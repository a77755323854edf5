#pragma once
// RemoteConfig — texts by key that the publisher can change without a new build.
//
// The values of the last completed fetch are served; before the first one every key gives its
// default. `fetchCompleted` is notified on the main thread after each fetch with: whether the
// values came from the server, whether any value changed, and the server's response code
// (200 on success).
#include "engine/sdk/Notification.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfig {
public:
    // The installed service; the desktop simulation with default behaviour if none was installed.
    static RemoteConfig& instance();
    // Replaces the process's service; call while an Application exists.
    static void install(std::unique_ptr<RemoteConfig> service);

    virtual ~RemoteConfig() = default;

    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;

    Notification<bool, bool, int> fetchCompleted;   // wasUpdatedFromServer, settingsChanged, serverResponse
};

} // namespace engine
