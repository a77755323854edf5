#pragma once
// AppEvents — the social app-events SDK: initialisation, app activation, app events with
// parameters, and the deferred app link of the install.
//
// Every call and every completion is on the main thread. Events logged before the SDK is
// initialised are dropped by the SDK.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One event parameter: an integer or a text.
using EventValue = std::variant<int, std::string>;
using EventParams = std::map<std::string, EventValue>;

// The answer to a deferred app link request; `targetUrl` is empty when the install came
// through no link (or the request failed, then `error` says why).
struct AppLinkResult {
    std::string targetUrl;
    std::string error;
};

class AppEvents {
public:
    using InitComplete = std::function<void()>;
    using AppLinkCallback = std::function<void(const AppLinkResult&)>;

    // The installed SDK; the desktop simulation with default behaviour if none was installed.
    static AppEvents& instance();
    // Replaces the process's SDK; call while an Application exists.
    static void install(std::unique_ptr<AppEvents> sdk);

    virtual ~AppEvents() = default;

    // Starts initialisation; `onComplete` runs once, later, whether or not it succeeded
    // (ask `isInitialized`).
    virtual void initialize(InitComplete onComplete) = 0;
    virtual bool isInitialized() const = 0;
    // Reports that the app came to the foreground.
    virtual void activateApp() = 0;
    virtual void logAppEvent(std::string_view name, std::optional<float> valueToSum, const EventParams& parameters) = 0;
    // Asks once for the link the install came through; `callback` runs later with the answer.
    virtual void fetchDeferredAppLink(AppLinkCallback callback) = 0;
};

} // namespace engine
