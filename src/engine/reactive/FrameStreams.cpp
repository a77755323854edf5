/*
 * Runs all per-frame streams and timers from one shared list. Subscribing to a stream from
 * makeStream appends an entry, and step, called in the Streams phase, counts the timed entries
 * down and calls those that are due. Callbacks may subscribe or cancel while step walks the list,
 * so entries are marked dead first and erased only once no step is running.
 */
#include "engine/reactive/FrameStreams.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>
#include <memory>
#include <vector>

namespace engine {
namespace {

enum class StreamKind { EveryUpdate, Timer, Interval };

struct FrameSubscriber {
    unsigned long long id;
    StreamKind kind;
    TimeKind timeKind;
    double period;
    // Seconds until the next emission; unused by EveryUpdate.
    double remaining;
    long long emitted;
    // step skips the entry until the frame count passes this, so one added in frame 10 first
    // counts down or fires in frame 11.
    long long startFrame;
    // Shared so that calling it copies no closure (the per-frame path must not allocate).
    std::shared_ptr<const std::function<void(const long long&)>> onNext;
    std::function<void()> onCompleted;
    bool alive;
};

void installStreams(Application& app) {
    app.addPhaseHandler(FramePhase::Streams,
                        [] { FrameStreams::step(Time::deltaTime(), Time::unscaledDeltaTime(), Time::frameCount()); });
}

// Every Application steps the streams; registered here, where the streams live.
[[maybe_unused]] const bool g_registered = Application::addEngineLayer({installStreams, FrameStreams::clear});

std::vector<FrameSubscriber>& subscribers() {
    static std::vector<FrameSubscriber> list;
    return list;
}
unsigned long long g_nextId = 1;
int g_depth = 0;

void removeDead() {
    // Erasing shifts later entries and would upset the indexes of a running step. g_depth is a
    // count so that a step called from inside a callback does not clean up under the outer one.
    if (g_depth == 0) std::erase_if(subscribers(), [](const FrameSubscriber& s) { return !s.alive; });
}

Observable<long long> makeStream(StreamKind kind, double period, TimeKind timeKind) {
    return Observable<long long>([=](auto onNext, auto onCompleted) {
        const unsigned long long id = g_nextId++;
        subscribers().push_back({id, kind, timeKind, period, period, 0, Time::frameCount(),
                                 std::make_shared<const std::function<void(const long long&)>>(std::move(onNext)),
                                 std::move(onCompleted), true});
        // The subscription holds an id, since positions and addresses in the vector change. Once
        // the entry is gone, cancelling matches nothing.
        return Subscription([id] {
            for (auto& s : subscribers())
                if (s.id == id) s.alive = false;
            removeDead();
        });
    });
}

} // namespace

Observable<long long> everyUpdate() { return makeStream(StreamKind::EveryUpdate, 0.0, TimeKind::Game); }
Observable<long long> timer(double seconds, TimeKind kind) { return makeStream(StreamKind::Timer, seconds, kind); }
Observable<long long> interval(double seconds, TimeKind kind) { return makeStream(StreamKind::Interval, seconds, kind); }

void FrameStreams::step(double gameDelta, double realDelta, long long frame) {
    auto& list = subscribers();
    ++g_depth;
    // Entries added by callbacks land beyond n and wait for the next step. Each access goes
    // through list[i] because such an addition can reallocate the vector.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i].alive || list[i].startFrame >= frame) continue;
        long long value = frame;
        bool emit = true;
        bool complete = false;
        if (list[i].kind != StreamKind::EveryUpdate) {
            list[i].remaining -= list[i].timeKind == TimeKind::Game ? gameDelta : realDelta;
            // The tolerance absorbs rounding: 0.5 less five steps of 0.1 leaves about 3e-17, which
            // would otherwise delay the timer by a frame.
            emit = list[i].remaining <= 1e-7;
            if (emit) {
                // Adding the period, rather than resetting to it, carries the overshoot: with a
                // period of 1.0, a remaining of -0.25 becomes 0.75. At most one value goes out per
                // step, so after a delta of 2.5 the remaining is -0.5 and the next step emits
                // again.
                value = list[i].emitted++;
                if (list[i].kind == StreamKind::Timer) complete = true;
                else list[i].remaining += list[i].period > 0.0 ? list[i].period : 0.0;
            }
        }
        if (!emit) continue;
        auto onNext = list[i].onNext;
        try {
            (*onNext)(value);
        } catch (const std::exception& e) {
            Log::errorf("stream subscriber failed: {}", e.what());
            // A throwing subscriber is dropped without its completion being called, and the rest
            // still run.
            list[i].alive = false;
            continue;
        }
        // alive is tested again because onNext may have cancelled its own subscription, and then
        // no completion is due. The completion is copied before the call, as it may add
        // subscribers and move the list.
        if (complete && list[i].alive) {
            list[i].alive = false;
            if (auto done = list[i].onCompleted) done();
        }
    }
    --g_depth;
    removeDead();
}

// Completions are not called for the dropped entries.
void FrameStreams::clear() { subscribers().clear(); }

std::size_t FrameStreams::subscriberCount() {
    std::size_t c = 0;
    // Dead entries can still sit in the list during a step, so its size would count too many.
    for (const auto& s : subscribers()) c += s.alive ? 1 : 0;
    return c;
}

} // namespace engine
