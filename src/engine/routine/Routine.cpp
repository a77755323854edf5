#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::errorf("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::error("routine ended by an unknown exception");
    }
}

void Routine::destroy() {
    if (!handle_) return;
    // A parent owns the chain of children it is awaiting.
    Handle child = handle_.promise().child;
    while (child) {
        Handle next = child.promise().child;
        child.destroy();
        child = next;
    }
    handle_.destroy();
    handle_ = {};
}

void Routine::resume() {
    if (!handle_ || handle_.done()) return;
    // Resume the innermost awaited child; when a child finishes, its parent goes on at once.
    Handle h = handle_;
    while (h.promise().child) h = h.promise().child;
    h.promise().wait = WaitKind::None;
    h.promise().until = nullptr; // let go of what a finished condition holds
    h.resume();
    while (h.done() && h != handle_) {
        Handle parent = h.promise().parent;
        parent.promise().child = {};
        h.destroy();
        h = parent;
        h.promise().wait = WaitKind::None;
        h.resume();
    }
}

bool Routine::step(double gameDelta, double realDelta, long long frame) {
    if (done()) return true;
    Handle h = handle_;
    while (h.promise().child) h = h.promise().child;
    auto& p = h.promise();
    constexpr double epsilon = 1e-7; // frame deltas are floats; 15 × (1/60) must reach 0.25
    bool ready = false;
    switch (p.wait) {
    case WaitKind::None: ready = true; break;
    case WaitKind::Frame: ready = frame > p.waitFrame; break;
    case WaitKind::Until: ready = frame > p.waitFrame && (!p.until || p.until()); break;
    case WaitKind::GameSeconds:
    case WaitKind::RealSeconds:
        if (frame > p.waitFrame) p.remaining -= (p.wait == WaitKind::GameSeconds ? gameDelta : realDelta);
        ready = frame > p.waitFrame && p.remaining <= epsilon;
        break;
    }
    if (ready) resume();
    return done();
}

bool Routine::await_suspend(Handle parent) {
    Handle child = release();
    parent.promise().child = child;
    child.promise().parent = parent;
    child.resume();
    if (!child.done()) return true;
    // Finished without waiting: the parent goes on in the same frame.
    parent.promise().child = {};
    child.destroy();
    return false;
}

void RoutineWait::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.remaining = seconds;
    p.waitFrame = Time::frameCount();
}

void RoutineWaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.until = std::move(condition);
    p.waitFrame = Time::frameCount();
}

} // namespace engine
