/*
 * Serves texts from an in-memory map that a fetch replaces from a local JSON file. The constructor
 * schedules one fetch unless manual is set; until one succeeds, getString returns the caller's
 * default. Each fetch ends in one fetchCompleted notification, whatever the outcome.
 */
#include "engine/sdk/SimulatedRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/sdk/InstalledService.h"

#include <nlohmann/json.hpp>

namespace engine {

SimulatedRemoteConfig::SimulatedRemoteConfig(SimulatedRemoteConfigOptions options) : options_(std::move(options)) {
    if (!options_.manual) timers_.after(options_.fetchDelay, [this] { fetch(); });
}

SimulatedRemoteConfig& SimulatedRemoteConfig::install(SimulatedRemoteConfigOptions options) {
    return detail::installSimulation<RemoteConfig, SimulatedRemoteConfig>(std::move(options));
}

std::string SimulatedRemoteConfig::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void SimulatedRemoteConfig::fetch() {
    if (options_.file.empty()) {
        fetchCompleted.emit(false, false, 404);
        return;
    }
    const JsonFile file = JsonFile::read(options_.file);
    if (file.failure() == JsonFile::Failure::Missing) {
        fetchCompleted.emit(false, false, 404);
        return;
    }
    const nlohmann::json& parsed = file.root();
    // A file that reads well can still hold an array or a number, so the root's type is checked
    // before its items are walked.
    if (!file.ok() || !parsed.is_object()) {
        Log::warningf("remote configuration {}; the last values stay",
                      file.ok() ? options_.file.string() + ": not a JSON object of keys and texts" : file.error());
        fetchCompleted.emit(false, false, 500);
        return;
    }
    // Built aside and swapped in whole, so a key gone from the file returns to its default.
    std::map<std::string, std::string, std::less<>> fetched;
    for (const auto& [key, value] : parsed.items()) fetched[key] = value.is_string() ? value.get<std::string>() : value.dump();
    const bool changed = fetched != values_;
    values_ = std::move(fetched);
    // Sent after the swap, so a handler that calls getString reads the new values.
    fetchCompleted.emit(true, changed, 200);
}

} // namespace engine
