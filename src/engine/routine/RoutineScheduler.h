#pragma once
// RoutineScheduler — runs every started routine once per frame, in the routine phase.
//
// Each routine has an owner (a component, stopped with it) or none (the main-thread runner,
// `MainThread`, whose routines outlive every component).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace engine {

class RoutineScheduler {
public:
    static RoutineScheduler& instance();

    // Runs `routine` to its first wait; keeps it when it is not finished. Returns its id (0 when
    // it finished at once).
    RoutineId start(Routine routine, Component* owner);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    // Whether the routine with this id is still running.
    bool isRunning(RoutineId id) const;
    std::size_t runningCount() const;
    std::size_t runningCount(const Component& owner) const;

    // The frame loop's routine phase.
    void step(double gameDelta, double realDelta, long long frame);
    // Drops every routine (a new Application starts empty).
    void clear();

private:
    struct Entry {
        RoutineId id;
        Routine routine;
        Component* owner;
        std::weak_ptr<const void> ownerLife;
        bool stopped;
    };
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    bool stepping_ = false;
};

// The shared main-thread runner.
class MainThread {
public:
    static RoutineId run(Routine routine) { return RoutineScheduler::instance().start(std::move(routine), nullptr); }
    static void stop(RoutineId id) { RoutineScheduler::instance().stop(id); }
};

} // namespace engine
