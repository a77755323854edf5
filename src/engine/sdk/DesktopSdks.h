#pragma once
// The desktop build's SDKs: installs the simulations, shaped by the `sim.*` settings, with their
// logs in the data directory, and the advert screen (SimulatedAdScreen). The app calls this once
// the Application exists, before the first scene.
//
//   sim.ads.initDelay, sim.ads.loadDelay            seconds (0.5, 2)
//   sim.ads.fillRate, sim.ads.failureRate           chances 0..1 (1, 0)
//   sim.ads.interstitialSeconds, sim.ads.rewardedSeconds   countdowns (5, 15)
//   sim.ads.autoClose                               close a full-screen advert when its countdown ends (false)
//   sim.ads.seed                                    of the fill and failure draws (1)
//   sim.appEvents.initDelay, sim.appEvents.appLinkDelay    seconds (0.5, 1)
//   sim.appEvents.initFails                         initialisation fails (false)
//   sim.appEvents.deferredAppLink                   the link the install came through ("")
//   sim.remoteConfig.file                           the "server's" JSON file, relative to the data
//                                                   directory unless absolute ("remote_config.json")
//   sim.remoteConfig.fetchDelay                     seconds (1)
// Logs: <dataDir>/app_events.jsonl and <dataDir>/attribution_events.jsonl.
#include "engine/platform/Settings.h"

#include <filesystem>

namespace engine {

inline constexpr const char* AppEventsLogName = "app_events.jsonl";
inline constexpr const char* AttributionLogName = "attribution_events.jsonl";

void installDesktopSdks(const Settings& settings, const std::filesystem::path& dataDir);

} // namespace engine
