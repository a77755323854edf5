#pragma once
// SimulatedAttribution — the desktop stand-in for the attribution SDK.
//
// It keeps the set-up it was given and, from initialisation on, appends what the real SDK
// would report to a JSON-lines file:
//   {"time":"...","event":"init","app_id":"com.brisklane.pourtide","debug":true}
//   {"time":"...","event":"KGS","values":{}}
// Neither the developer key nor the customer user id is written: the file is a developer's
// view of the events, not a copy of the account's secrets or of who the player is.
// Events sent before initialisation are dropped, as the real SDK does before it starts.
#include "engine/sdk/Attribution.h"
#include "engine/sdk/EventJournal.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct SimulatedAttributionOptions {
    std::filesystem::path logFile;   // empty: events are kept in memory only
};

class SimulatedAttribution final : public Attribution {
public:
    explicit SimulatedAttribution(SimulatedAttributionOptions options = {});

    // Installs a new simulation as the process's SDK and returns it.
    static SimulatedAttribution& install(SimulatedAttributionOptions options = {});

    // ---- Attribution ----
    void setCustomerUserId(std::string_view userId) override;
    void setDevKey(std::string_view devKey) override;
    void setIsDebug(bool debug) override;
    void setAppId(std::string_view appId) override;
    void initialize(std::string_view devKey, std::string_view callbackObjectName) override;
    void sendRichEvent(std::string_view eventName, const EventValues& values) override;

    // ---- what it was given (tests) ----
    // The calls in the order made: "setCustomerUserId", "setDevKey", "setIsDebug", "setAppId", "initialize".
    const std::vector<std::string>& calls() const { return calls_; }
    const std::string& customerUserId() const { return customerUserId_; }
    // Whether the key given to setDevKey and to initialize was this one (the key itself is not kept).
    bool devKeyIs(std::string_view devKey) const;
    bool debug() const { return debug_; }
    const std::string& appId() const { return appId_; }
    const std::string& callbackObjectName() const { return callbackObjectName_; }
    bool initialized() const { return initialized_; }
    const EventJournal& journal() const { return journal_; }

private:
    EventJournal journal_;
    std::vector<std::string> calls_;
    std::string customerUserId_;
    std::size_t devKeyHash_ = 0;
    std::size_t initKeyHash_ = 0;
    std::string appId_;
    std::string callbackObjectName_;
    bool debug_ = false;
    bool initialized_ = false;
};

} // namespace engine
