// Observable values and their derived streams, per-frame streams and timers.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Subscribing delivers the current 3 at once. Setting 3 again or 4 twice adds nothing, and the 5
// comes after dispose, so only 3 and 4 are seen.
TEST(ReactivePropertyTest, ReplaysTheCurrentValueAndStaysSilentOnEqualValues) {
    ReactiveProperty<int> p(3);
    std::vector<int> seen;
    Subscription s = p.subscribe([&](int v) { seen.push_back(v); });
    p.setValue(3);
    p.setValue(4);
    p.setValue(4);
    s.dispose();
    p.setValue(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(ReactivePropertyTest, WherePassesOnlyMatchingValuesIncludingTheReplay) {
    ReactiveProperty<int> p(2);
    std::vector<int> seen;
    // The returned Subscription is dropped here, yet values keep arriving: a plain handle does not
    // end its subscription when it goes away. The replayed 2 passes through the filter like later
    // values.
    p.where([](int v) { return v % 2 == 0; }).subscribe([&](int v) { seen.push_back(v); });
    for (int v : {3, 4, 5, 6}) p.setValue(v);
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 6}));
}

TEST(ReactivePropertyTest, TakeWhileCompletesOnTheFirstFailingValueAndCancelsItself) {
    ReactiveProperty<int> step(0);
    std::vector<int> seen;
    int completions = 0;
    step.takeWhile([](int v) { return v < 2; })
        .subscribe([&](int v) { seen.push_back(v); }, [&] { ++completions; });
    // The 2 fails the test and completes the stream. The second 1 would pass the test, so its
    // absence shows that the end is final.
    for (int v : {1, 2, 1, 3}) step.setValue(v);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(step.subscriberCount(), 0u);
}

TEST(ReactivePropertyTest, TakeWhileFailingOnTheReplayCompletesAtOnce) {
    ReactiveProperty<int> step(5);
    int values = 0, completions = 0;
    // The replayed 5 fails while subscribe is still running, so the stream has to end itself
    // before the caller holds a handle. Here the completion callback goes to takeWhile instead of
    // subscribe.
    step.takeWhile([](int v) { return v < 2; }, [&] { ++completions; }).subscribe([&](int) { ++values; });
    EXPECT_EQ(values, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(step.subscriberCount(), 0u);
}

TEST(ReactivePropertyTest, FirstPassesOneMatchingValueThenEnds) {
    ReactiveProperty<int> step(0);
    std::vector<int> seen;
    // The replayed 0 and the 1 are skipped, the 2 is delivered, and the subscription has ended
    // before 3 arrives.
    step.first([](int v) { return v >= 2; }).subscribe([&](int v) { seen.push_back(v); });
    for (int v : {1, 2, 3}) step.setValue(v);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(step.subscriberCount(), 0u);
}

TEST(ReactivePropertyTest, SubscriberMayCancelItselfAndAThrowingOneIsDropped) {
    ReactiveProperty<int> p(0);
    // Declared before the callback that refers to it. The callback disposes only at value 1, since
    // during the replay of 0 the handle has not been assigned yet.
    Subscription self;
    int calls = 0, others = 0;
    self = p.subscribe([&](int v) {
        ++calls;
        if (v == 1) self.dispose();
    });
    p.subscribe([&](int v) {
        // Throws on its third value, after the replayed 0 and the 1; setValue must catch this,
        // drop the subscriber and go on with the others.
        if (v == 2) throw std::runtime_error("boom");
    });
    p.subscribe([&](int) { ++others; });
    p.setValue(1);
    p.setValue(2);
    p.setValue(3);
    // The first subscriber got 0 and 1, the last one got 0, 1, 2 and 3. With the first cancelled
    // and the second dropped, one remains.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(others, 4) << "one failing subscriber does not stop the rest";
    EXPECT_EQ(p.subscriberCount(), 1u);
}

TEST(SubjectTest, DeliversOnlyLaterValuesAndCompletesLateSubscribers) {
    Subject<int> s;
    // A subject keeps no current value, so this 1 is lost to the subscriber added below.
    s.onNext(1);
    std::vector<int> seen;
    s.subscribe([&](int v) { seen.push_back(v); });
    s.onNext(2);
    s.onCompleted();
    s.onNext(3);
    bool completed = false;
    // Subscribing after the end calls the completion callback right away and delivers no value.
    s.subscribe([](int) {}, [&] { completed = true; });
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_TRUE(completed);
}

TEST(SubscriptionTest, AddToEndsTheSubscriptionWithTheObject) {
    Application app;
    ReactiveProperty<int> p(0);
    GameObject& go = GameObject::create("owner");
    int calls = 0;
    p.subscribe([&](int) { ++calls; }).addTo(go);
    p.setValue(1);
    GameObject::destroy(go);
    // The test expects the subscription to be gone only once a frame has run after destroy. The
    // two calls counted are the replayed 0 and the 1.
    app.frame(0.0);
    p.setValue(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(p.subscriberCount(), 0u);
}

// Steps the application by sixtieths of a second, first with game time stopped and then running,
// to show which streams follow which clock.
TEST(FrameStreamsTest, EveryUpdateAndTimersFollowTheirClocks) {
    Application app;
    int frames = 0, gameTimer = 0, realTimer = 0, ticks = 0;
    bool timerCompleted = false;
    everyUpdate().subscribe([&](long long) { ++frames; });
    timer(0.5).subscribe([&](long long) { ++gameTimer; }, [&] { timerCompleted = true; });
    timer(0.5, TimeKind::Real).subscribe([&](long long) { ++realTimer; });
    interval(0.25).subscribe([&](long long) { ++ticks; });
    Time::setTimeScale(0.0f);
    // Thirty frames make half a second of real time, while at scale 0 game time does not move at
    // all.
    for (int i = 0; i < 30; ++i) app.frame(1 / 60.0);
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(realTimer, 1) << "real time goes on at time scale 0";
    EXPECT_EQ(gameTimer, 0);
    Time::setTimeScale(1.0f);
    // 29 frames reach about 0.483 s of game time, just short of the timer; the next frame brings
    // it to 0.5.
    for (int i = 0; i < 29; ++i) app.frame(1 / 60.0);
    EXPECT_EQ(gameTimer, 0);
    app.frame(1 / 60.0);
    EXPECT_EQ(gameTimer, 1) << "exactly 0.5 s of game time, counted from the frame after subscribing";
    EXPECT_TRUE(timerCompleted);
    // The interval follows game time too: its ticks fall at 0.25 s and 0.5 s, and the frozen half
    // second adds none.
    EXPECT_EQ(ticks, 2);
}

} // namespace
