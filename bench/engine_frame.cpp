// engine_frame — the CPU cost of one frame of the engine core with 1,000 active components and
// 1,000 running tweens, against an empty frame in the same process, and the heap allocations of a
// steady-state frame (the target is none).
#include "support/AllocationCounter.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TransformTweens.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A typical small behaviour: reads time, moves its transform.
class Spinner : public engine::Component {
protected:
    void update() override {
        transform().rotate(glm::vec3(0.0f, 90.0f * engine::Time::deltaTime(), 0.0f));
    }
};

engine::Routine pulse() {
    for (;;) co_await engine::waitSeconds(0.5);
}

void populate(int components, int tweens) {
    for (int i = 0; i < components; ++i) {
        engine::GameObject& go = engine::GameObject::create("Spinner");
        go.addComponent<Spinner>();
        if (i < tweens)
            engine::tweenLocalMove(go.transform(), {0.0f, 1.0f + static_cast<float>(i % 7), 0.0f}, 1.0f + static_cast<float>(i % 5))
                .setLoops(-1, engine::LoopType::Yoyo)
                .setEase(engine::Ease::InOutSine);
    }
    // A handful of routines and per-frame streams, as a stage has.
    for (int i = 0; i < 8; ++i) engine::MainThread::run(pulse());
    for (int i = 0; i < 4; ++i) engine::everyUpdate().subscribe([](long long) {});
}

void runFrames(benchmark::State& state, int components, int tweens) {
    engine::Application app;
    populate(components, tweens);
    for (int i = 0; i < 120; ++i) app.frame(1 / 60.0); // past starts, first steps and reserves

    const long long allocationsBefore = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        app.frame(1 / 60.0);
        ++frames;
    }
    const long long allocations = bench::allocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["components"] = components;
    state.counters["tweens"] = tweens;
}

void BM_EmptyFrame(benchmark::State& state) { runFrames(state, 0, 0); }
void BM_Frame1000Components(benchmark::State& state) { runFrames(state, 1000, 0); }
void BM_Frame1000Components1000Tweens(benchmark::State& state) { runFrames(state, 1000, 1000); }

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000Components)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000Components1000Tweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
