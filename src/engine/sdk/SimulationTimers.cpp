/*
 * Keeps each delayed action as a subscription in a map under a rising id, so erasing an entry
 * cancels it.
 */
#include "engine/sdk/SimulationTimers.h"

#include "engine/reactive/FrameStreams.h"

namespace engine {

SimulationTimers::Id SimulationTimers::after(double realSeconds, std::function<void()> action) {
    const Id id = nextId_++;
    pending_[id] = timer(realSeconds < 0.0 ? 0.0 : realSeconds, TimeKind::Real)
                       .subscribe([this, id, action = std::move(action)](long long) {
                           // The stream keeps this closure alive while it runs.
                           pending_.erase(id);
                           // The entry is already gone, so pending(id) is false here and the
                           // action may schedule a new delay.
                           action();
                       });
    return id;
}

void SimulationTimers::cancel(Id id) {
    pending_.erase(id);
}

void SimulationTimers::cancelAll() {
    pending_.clear();
}

} // namespace engine
