/*
 * Runs an action after a real-time wait, unless the owner's token has expired; the routine holds
 * that token weakly, so waiting does not prolong it.
 */
#include "monetisation/DelayedTask.h"

#include "engine/routine/RoutineScheduler.h"

namespace {

engine::Routine waitThenRun(int milliseconds, std::weak_ptr<const bool> owner, std::function<void()> action) {
    co_await engine::waitRealSeconds(milliseconds / 1000.0);
    if (!owner.expired()) action();
}

} // namespace

void DelayedTask::after(int milliseconds, std::function<void()> action) {
    engine::MainThread::run(waitThenRun(milliseconds, alive_, std::move(action)));
}
