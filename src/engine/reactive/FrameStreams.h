#pragma once
// Per-frame streams and timers, fired in the frame loop's per-frame-stream phase (after update).
//
//   everyUpdate().subscribe([](long long frame) { ... }).addTo(gameObject());
//   timer(0.5).subscribe([](long long) { ... });             // once, after 0.5 s of game time
//   interval(1.0, TimeKind::Real).subscribe(...);            // every real second
#include "engine/reactive/Observable.h"

namespace engine {

enum class TimeKind { Game, Real };

// Emits the frame count once per frame.
Observable<long long> everyUpdate();
// Emits 0 once after `seconds`, then completes.
Observable<long long> timer(double seconds, TimeKind kind = TimeKind::Game);
// Emits 0, 1, 2, ... every `seconds`.
Observable<long long> interval(double seconds, TimeKind kind = TimeKind::Game);

class FrameStreams {
public:
    // The frame loop's per-frame-stream phase.
    static void step(double gameDelta, double realDelta, long long frame);
    // Drops every subscriber (a new Application starts empty).
    static void clear();
    static std::size_t subscriberCount();
};

} // namespace engine
