// Timed routines: waits in game and real time, frames, nesting, and their owners.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Small coroutines bump counters or write a log, and the tests step an Application frame by frame
// to see when each one resumes. A routine handed to MainThread::run belongs to the main runner,
// while one handed to startRoutine belongs to a component and ends with it. Starting a routine
// runs its body up to the first wait, and from then on app.frame drives it. The counters and logs
// are passed by reference, so they must stay alive for as long as the routine can still be
// resumed.
Routine waitThenMark(double seconds, bool real, int& marks) {
    if (real) co_await waitRealSeconds(seconds);
    else co_await waitSeconds(seconds);
    ++marks;
}

// The loop has no exit, so the count is one for the start plus one for each frame the routine
// lives through, until something stops it.
Routine countFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await nextFrame();
    }
}

class Host : public Component {};

TEST(RoutineTest, GameTimeWaitStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
    Application app;
    int game = 0, real = 0;
    MainThread::run(waitThenMark(0.25, false, game));
    MainThread::run(waitThenMark(0.25, true, real));
    Time::setTimeScale(0.0f);
    // Fourteen frames make 0.233 s, just short of the wait; the fifteenth reaches 0.25 s.
    for (int i = 0; i < 14; ++i) app.frame(1 / 60.0);
    EXPECT_EQ(real, 0);
    app.frame(1 / 60.0);
    EXPECT_EQ(real, 1) << "0.25 s at 60 fps is exactly 15 frames";
    for (int i = 0; i < 100; ++i) app.frame(1 / 60.0);
    EXPECT_EQ(game, 0);
    Time::setTimeScale(2.0f);
    // Each frame now adds 2/60 s of game time: seven give 0.233 s and eight give 0.267 s, so the
    // eighth resumes the waiter.
    for (int i = 0; i < 8; ++i) app.frame(1 / 60.0);
    EXPECT_EQ(game, 1) << "at double speed 0.25 s of game time takes 7.5 frames";
}

TEST(RoutineTest, RunsToItsFirstWaitAtOnceAndThenOncePerFrame) {
    Application app;
    int frames = 0;
    MainThread::run(countFrames(frames));
    EXPECT_EQ(frames, 1);
    app.frame(1 / 60.0);
    app.frame(1 / 60.0);
    EXPECT_EQ(frames, 3);
}

Routine child(std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await waitSeconds(0.1);
    log.push_back("child ends");
}

Routine parent(std::vector<std::string>& log) {
    log.push_back("parent begins");
    // The parent stays suspended here until the child has finished, including the child's own
    // wait.
    co_await child(log);
    log.push_back("parent goes on");
}

TEST(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    Application app;
    std::vector<std::string> log;
    MainThread::run(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    // Six frames of 1/60 s are the child's 0.1 s, and the parent goes on within the same frame.
    for (int i = 0; i < 6; ++i) app.frame(1 / 60.0);
    EXPECT_EQ(log.back(), "parent goes on");
}

TEST(RoutineTest, ComponentRoutinesStopWithTheirObjectButTheMainRunnerOutlivesIt) {
    Application app;
    GameObject& go = GameObject::create("host");
    Host& host = go.addComponent<Host>();
    int owned = 0, shared = 0;
    startRoutine(host, countFrames(owned));
    MainThread::run(countFrames(shared));
    go.setActive(false);
    app.frame(1 / 60.0);
    EXPECT_EQ(owned, 1) << "deactivation stops the component's routines";
    EXPECT_EQ(startRoutine(host, countFrames(owned)), 0u) << "an inactive component starts nothing";
    go.setActive(true);
    startRoutine(host, countFrames(owned));
    GameObject::destroy(go);
    app.frame(1 / 60.0);
    app.frame(1 / 60.0);
    // One from the first start, none from the refused one, one from the restart, and one from the
    // frame in which the destruction takes effect.
    EXPECT_EQ(owned, 3);
    EXPECT_EQ(shared, 4);
    EXPECT_EQ(RoutineScheduler::instance().runningCount(), 1u);
}

TEST(RoutineTest, StopAllRoutinesFromInsideARoutine) {
    Application app;
    GameObject& go = GameObject::create("host");
    Host& host = go.addComponent<Host>();
    int ticks = 0;
    // State comes in as parameters, which live in the coroutine's frame; captures would live in
    // the lambda object and be lost with it.
    auto selfStopping = [](Host& h, int& n) -> Routine {
        for (;;) {
            co_await nextFrame();
            // The call returns into the loop, which suspends once more at nextFrame and is not
            // resumed, so the count stays at 2 over five frames.
            if (++n == 2) stopAllRoutines(h);
        }
    };
    startRoutine(host, selfStopping(host, ticks));
    for (int i = 0; i < 5; ++i) app.frame(1 / 60.0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(RoutineScheduler::instance().runningCount(host), 0u);
}

TEST(RoutineTest, WaitUntilResumesInTheFrameTheConditionHoldsAndLetsGoOfIt) {
    Application app;
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    int resumed = 0;
    auto waiter = [](std::shared_ptr<bool> f, int& n) -> Routine {
        auto ready = [f] { return *f; };
        co_await waitUntil(ready);
        ++n;
    };
    // Moving the pointer leaves the test with only the weak one, so expiry shows that both the
    // routine's parameter and the condition's copy are gone.
    MainThread::run(waiter(std::move(flag), resumed));
    app.frame(1 / 60.0);
    EXPECT_EQ(resumed, 0);
    *watch.lock() = true;
    app.frame(1 / 60.0);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(watch.expired()) << "the routine and its condition released their captures";
}

} // namespace
