#pragma once
// Attribution — the install-attribution SDK: who the user is, the app's keys, and rich events.
//
// Set-up calls come before `initialize`; every call is on the main thread. The developer key
// is a secret of the publisher's account: implementations never log or record it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Attribution {
public:
    using EventValues = std::map<std::string, std::string>;

    // The installed SDK; the desktop simulation with default behaviour if none was installed.
    static Attribution& instance();
    // Replaces the process's SDK; call while an Application exists.
    static void install(std::unique_ptr<Attribution> sdk);

    virtual ~Attribution() = default;

    virtual void setCustomerUserId(std::string_view userId) = 0;
    virtual void setDevKey(std::string_view devKey) = 0;
    virtual void setIsDebug(bool debug) = 0;
    virtual void setAppId(std::string_view appId) = 0;
    // `callbackObjectName` names the scene object that receives the SDK's conversion callbacks.
    virtual void initialize(std::string_view devKey, std::string_view callbackObjectName) = 0;
    virtual void sendRichEvent(std::string_view eventName, const EventValues& values) = 0;
};

} // namespace engine
