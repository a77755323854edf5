/*
 * Keeps the unfinished routines in one list and steps each once per frame from the Application's
 * routine phase. start() runs a routine to its first wait and stores it only if it is still
 * waiting. Stopping merely marks an entry; step() skips marked entries and erases them at its end,
 * so routines may start or stop others while the list is being walked.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

void installRoutines(Application& app) {
    // Both deltas are passed because waits in game seconds count down by the first and waits in
    // real seconds by the second.
    app.addPhaseHandler(FramePhase::Routines, [] {
        RoutineScheduler::instance().step(Time::deltaTime(), Time::unscaledDeltaTime(), Time::frameCount());
    });
}

// Every Application steps the routines, and a component's routines stop with it; registered
// here, where the scheduler lives.
[[maybe_unused]] const bool g_registered =
    Application::addEngineLayer({installRoutines, [] { RoutineScheduler::instance().clear(); }}) &&
    Component::addStopListener([](const Component& stopped) { RoutineScheduler::instance().stopAll(stopped); });

} // namespace

RoutineScheduler& RoutineScheduler::instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineId RoutineScheduler::start(Routine routine, Component* owner) {
    if (!routine.valid()) return 0;
    if (owner && !owner->gameObject().activeInHierarchy()) return 0;
    routine.resume();
    if (routine.done()) return 0;
    // Ids start at 1, which leaves 0 free to mean that nothing is running.
    const RoutineId id = nextId_++;
    Entry entry{id, std::move(routine), owner, {}, false};
    // A weak token lets step() notice that the owner is gone without touching the `owner` pointer.
    if (owner) entry.ownerLife = owner->lifeToken();
    entries_.push_back(std::move(entry));
    return id;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.stopped = true;
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

std::size_t RoutineScheduler::runningCount(const Component& owner) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.stopped && e.owner == &owner; }));
}

void RoutineScheduler::step(double gameDelta, double realDelta, long long frame) {
    // Routines started while stepping were already run to their first wait; they join next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        // The token is tested before the routine resumes, since its code may use the destroyed
        // owner.
        if (e.owner && e.ownerLife.expired()) { e.stopped = true; continue; }
        // Resuming may start routines (push_back), so take what we need before it.
        Routine routine = std::move(e.routine);
        const bool finished = routine.step(gameDelta, realDelta, frame);
        // `e` may dangle by now, as a push_back during the step can reallocate the list; the index
        // still holds because entries are only appended meanwhile.
        Entry& again = entries_[i];
        // A routine stopped during its own step is not put back; the local `routine` destroys it
        // at the end of this pass.
        if (finished) again.stopped = true;
        else if (!again.stopped) again.routine = std::move(routine);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

// Destroys the waiting routines at once instead of marking them. nextId_ is not reset, so an old
// id cannot match a later routine.
void RoutineScheduler::clear() { entries_.clear(); }

} // namespace engine
