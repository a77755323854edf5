#pragma once
// SimulatedRemoteConfig — the desktop stand-in for the remote configuration: the "server" is a
// local JSON file of keys and texts, {"Remote_ID": "spring-offer"}.
//
// A fetch starts when the simulation is made and completes after a delay in real time; tests
// make one with `manual = true` and call `fetch()`. A fetch of a readable file notifies
// (true, changed, 200); a missing file notifies (false, false, 404) and keeps the values; a
// file that is not a JSON object notifies (false, false, 500), keeps the values and says so in
// the log once per fetch. Non-text values are served as their JSON text.
#include "engine/sdk/RemoteConfig.h"
#include "engine/sdk/SimulationTimers.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {

struct SimulatedRemoteConfigOptions {
    std::filesystem::path file;      // empty: there is no server (every fetch gets 404)
    double fetchDelay = 1.0;         // seconds from the start of a fetch to its completion
    bool manual = false;             // no fetch by itself (tests)
};

class SimulatedRemoteConfig final : public RemoteConfig {
public:
    explicit SimulatedRemoteConfig(SimulatedRemoteConfigOptions options = {});

    // Installs a new simulation as the process's service and returns it.
    static SimulatedRemoteConfig& install(SimulatedRemoteConfigOptions options = {});

    std::string getString(std::string_view key, std::string_view defaultValue) const override;

    // Reads the file now and notifies `fetchCompleted`.
    void fetch();

private:
    SimulatedRemoteConfigOptions options_;
    SimulationTimers timers_;
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace engine
