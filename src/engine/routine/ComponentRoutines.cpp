/*
 * Forwards to the shared RoutineScheduler, so that component code can start and stop routines
 * without including the scheduler's own header.
 */
#include "engine/routine/ComponentRoutines.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineId startRoutine(Component& owner, Routine routine) {
    return RoutineScheduler::instance().start(std::move(routine), &owner);
}

void stopRoutine(RoutineId id) { RoutineScheduler::instance().stop(id); }

void stopAllRoutines(const Component& owner) { RoutineScheduler::instance().stopAll(owner); }

} // namespace engine
