#pragma once
// SimulationTimers — one-shot delays in real time on the frame clock, owned by a simulated SDK.
//
// A simulation answers its calls later, as the real service would over the network: `after`
// runs the action in the frame loop's per-frame-stream phase once the delay has passed in real
// time (never before the next frame, so an answer is never delivered inside the call that asked
// for it). Everything still pending is cancelled with the owner.
#include "engine/reactive/OwnedSubscription.h"

#include <functional>
#include <map>

namespace engine {

class SimulationTimers {
public:
    using Id = unsigned long long;

    SimulationTimers() = default;
    SimulationTimers(const SimulationTimers&) = delete;
    SimulationTimers& operator=(const SimulationTimers&) = delete;

    Id after(double realSeconds, std::function<void()> action);
    void cancel(Id id);
    void cancelAll();
    bool pending(Id id) const { return pending_.count(id) != 0; }

private:
    std::map<Id, OwnedSubscription> pending_;
    Id nextId_ = 1;
};

} // namespace engine
