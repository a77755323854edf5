#pragma once
// Routine — a timed routine written as a C++20 coroutine.
//
//   engine::Routine blink(Image& image) {
//       for (;;) { image.setEnabled(!image.enabled()); co_await engine::waitSeconds(0.5f); }
//   }
//   engine::startRoutine(component, blink(image)); // stops with the component (ComponentRoutines.h)
//   engine::MainThread::run(blink(image));      // outlives every component
//
// A routine runs synchronously up to its first wait when it is started. Waits in game time are
// stretched by the time scale (and never end at scale 0); waits in real time are not. A wait that
// begins in a frame is first counted in the next frame, so `waitSeconds(0.25f)` at 60 fps resumes
// 15 frames later. `co_await otherRoutine()` runs the other routine to its end first.
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// Names a started routine; 0 is none.
using RoutineId = unsigned long long;

class Routine {
public:
    enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double remaining = 0.0;
        long long waitFrame = 0; // frame the wait began in
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;  // the routine this one is awaiting
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) { destroy(); handle_ = std::exchange(other.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Runs until the next wait (or the end). Used by the scheduler; call directly only in tests.
    void resume();
    // Counts this frame's time against the current wait and resumes when it is over.
    // Returns true once the routine has finished.
    bool step(double gameDelta, double realDelta, long long frame);

    // Awaiting a routine runs it as a child: the parent resumes once the child finished.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy();
    Handle handle_;
};

// ---- waits --------------------------------------------------------------------------------
//
// g++ 12 mishandles temporaries with a destructor inside a `co_await` expression (they may be
// destroyed twice, or never). The waits for seconds and frames are trivially destructible for
// that reason. A condition for waitUntil that owns something (captures a shared_ptr, a string)
// must be named before the co_await:  auto ready = [result] { ... }; co_await waitUntil(ready);

struct RoutineWait {
    Routine::WaitKind kind;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct RoutineWaitUntil {
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Game seconds (scaled by the time scale).
inline RoutineWait waitSeconds(double seconds) { return {Routine::WaitKind::GameSeconds, seconds}; }
// Real seconds (go on at time scale 0).
inline RoutineWait waitRealSeconds(double seconds) { return {Routine::WaitKind::RealSeconds, seconds}; }
// Resumes in the next frame's routine phase.
inline RoutineWait nextFrame() { return {Routine::WaitKind::Frame, 0.0}; }
// Resumes in the first frame `condition` holds (checked once per frame, from the next frame on).
inline RoutineWaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

} // namespace engine
