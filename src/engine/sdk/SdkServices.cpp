// The process-wide instances behind the SDK interfaces; each defaults to its desktop simulation.
#include "engine/sdk/InstalledService.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAppEvents.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedRemoteConfig.h"

namespace engine {

using AdMediationSlot = detail::InstalledService<AdMediation, SimulatedAdMediation>;
using AppEventsSlot = detail::InstalledService<AppEvents, SimulatedAppEvents>;
using AttributionSlot = detail::InstalledService<Attribution, SimulatedAttribution>;
using RemoteConfigSlot = detail::InstalledService<RemoteConfig, SimulatedRemoteConfig>;

// `instance` and `install` use the same alias and so share one pointer; each alias is its own
// template instantiation with its own static, so the services stay independent.
AdMediation& AdMediation::instance() { return AdMediationSlot::get(); }
// References taken from `instance` earlier dangle after this. Installing null empties the slot,
// and the next `instance` makes a default simulation.
void AdMediation::install(std::unique_ptr<AdMediation> sdk) { AdMediationSlot::install(std::move(sdk)); }
AppEvents& AppEvents::instance() { return AppEventsSlot::get(); }
void AppEvents::install(std::unique_ptr<AppEvents> sdk) { AppEventsSlot::install(std::move(sdk)); }
Attribution& Attribution::instance() { return AttributionSlot::get(); }
void Attribution::install(std::unique_ptr<Attribution> sdk) { AttributionSlot::install(std::move(sdk)); }
RemoteConfig& RemoteConfig::instance() { return RemoteConfigSlot::get(); }
// Handlers subscribed to the previous service's `fetchCompleted` are not carried over; they must
// subscribe again.
void RemoteConfig::install(std::unique_ptr<RemoteConfig> service) { RemoteConfigSlot::install(std::move(service)); }

} // namespace engine
