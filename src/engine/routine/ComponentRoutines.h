#pragma once
// Routines owned by a component: they stop when its object is deactivated or the component is
// destroyed. (Routines that outlive every component run on `MainThread`.)
#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Runs `routine` owned by `owner` up to its first wait. Starting a routine on an inactive
// component does nothing and returns 0; so does a routine that ends at once.
RoutineId startRoutine(Component& owner, Routine routine);
void stopRoutine(RoutineId id);
void stopAllRoutines(const Component& owner);

} // namespace engine
