/*
 * Reads the `sim.*` settings into one options struct per SDK and installs a simulation behind each
 * SDK interface. Each read passes the struct's own default as the fallback, so the defaults live
 * with the simulations and not here. Delays and chances go through `seconds` and `chance`, which
 * warn about a value out of range and replace it, so a bad setting does not stop the start-up.
 */
#include "engine/sdk/DesktopSdks.h"

#include "engine/core/Log.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAdScreen.h"
#include "engine/sdk/SimulatedAppEvents.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedRemoteConfig.h"

#include <algorithm>

namespace engine {
namespace {

// A negative setting becomes 0, which means no waiting. The default takes a detour through float,
// which is exact for values such as 0.5 or 2.
double seconds(const Settings& settings, const char* key, double fallback) {
    const float value = settings.getFloat(key, static_cast<float>(fallback));
    if (value >= 0.0f) return value;
    Log::warningf("{} is negative; using 0", key);
    return 0.0;
}

// Takes the nearest end of the range: 1.5 becomes 1 and -0.2 becomes 0.
float chance(const Settings& settings, const char* key, float fallback) {
    const float value = settings.getFloat(key, fallback);
    if (value >= 0.0f && value <= 1.0f) return value;
    Log::warningf("{} is outside 0..1; clamped", key);
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

void installDesktopSdks(const Settings& settings, const std::filesystem::path& dataDir) {
    SimulatedAdsOptions ads;
    ads.initDelay = seconds(settings, "sim.ads.initDelay", ads.initDelay);
    ads.loadDelay = seconds(settings, "sim.ads.loadDelay", ads.loadDelay);
    ads.fillRate = chance(settings, "sim.ads.fillRate", ads.fillRate);
    ads.failureRate = chance(settings, "sim.ads.failureRate", ads.failureRate);
    ads.interstitialSeconds = seconds(settings, "sim.ads.interstitialSeconds", ads.interstitialSeconds);
    ads.rewardedSeconds = seconds(settings, "sim.ads.rewardedSeconds", ads.rewardedSeconds);
    ads.autoClose = settings.getBool("sim.ads.autoClose", ads.autoClose);
    // A negative seed wraps to a large unsigned one (-1 becomes 4294967295) and still gives
    // repeatable draws.
    ads.seed = static_cast<std::uint32_t>(settings.getInt("sim.ads.seed", static_cast<int>(ads.seed)));
    SimulatedAdMediation::install(ads);
    // The screen looks the simulation up each frame, so it is not tied to the one installed above.
    SimulatedAdScreen::add();

    SimulatedAppEventsOptions appEvents;
    appEvents.logFile = dataDir / AppEventsLogName;
    appEvents.initDelay = seconds(settings, "sim.appEvents.initDelay", appEvents.initDelay);
    appEvents.initFails = settings.getBool("sim.appEvents.initFails", appEvents.initFails);
    appEvents.deferredAppLink = settings.getString("sim.appEvents.deferredAppLink", appEvents.deferredAppLink);
    appEvents.appLinkDelay = seconds(settings, "sim.appEvents.appLinkDelay", appEvents.appLinkDelay);
    SimulatedAppEvents::install(appEvents);

    SimulatedAttribution::install({dataDir / AttributionLogName});

    SimulatedRemoteConfigOptions remote;
    const std::filesystem::path file = settings.getString("sim.remoteConfig.file", "remote_config.json");
    // An empty setting stays empty, since joining it to `dataDir` would name the directory itself.
    remote.file = file.empty() || file.is_absolute() ? file : dataDir / file;
    remote.fetchDelay = seconds(settings, "sim.remoteConfig.fetchDelay", remote.fetchDelay);
    SimulatedRemoteConfig::install(remote);
}

} // namespace engine
