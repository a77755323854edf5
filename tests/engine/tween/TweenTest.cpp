// Tweens: timing with a fixed delta, easing, delays, loops, relative and blendable moves,
// rotation modes, killing, targets that go away, handles that outlive their tween, time scale.
#include "engine/tween/Tween.h"

#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The tests' usual time step: at 60 frames a second, 0.5 s is 30 frames and 1 s is 60, which is
// where the frame counts below come from.
constexpr double kFrame = 1 / 60.0;

// Runs a function in its next update (to make tweens in the middle of a frame).
class OnUpdate : public Component {
public:
    std::function<void()> once;

protected:
    void update() override {
        // The member is emptied before the call, so the function runs once, and it may store a new
        // `once` while it is still running without destroying itself.
        if (once) std::exchange(once, nullptr)();
    }
};

// Shared ground for the tests below: a fresh application and one object to tween. The order of the
// members matters, because they are initialised from top to bottom: `app` has to be up before
// `object` is created in it, and `transform` is taken from `object`. Both are references, so the
// fixture does not own the object.
class TweenTest : public ::testing::Test {
protected:
    Application app;
    GameObject& object = GameObject::create("Tweened");
    Transform& transform = object.transform();

    void frames(int count) {
        for (int i = 0; i < count; ++i) app.frame(kFrame);
    }
    // Frames until `done` holds (at most `limit`); the count, or -1.
    int framesUntil(const std::function<bool()>& done, int limit = 1000) {
        // Counting starts at 1 and `done` is asked after each frame, so the result includes the
        // frame in which it became true. It is not asked before the first frame: a condition that
        // already holds still gives 1.
        for (int i = 1; i <= limit; ++i) {
            app.frame(kFrame);
            if (done()) return i;
        }
        return -1;
    }
    float x() const { return transform.localPosition().x; }
};

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this bound lets
// through a difference of about half a degree.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// Each case expects (duration + delay) / frame delta, rounded up to a whole frame: (0.5 + 0.2) *
// 60 = 42, while 0.33 * 60 = 19.8 needs 20. The counts are compared exactly, so a sum of deltas
// that ends a rounding error short of the duration must not cost one more frame.
TEST_F(TweenTest, DurationsAreExactWithAFixedDelta) {
    struct Case {
        float duration, delay;
        double frameDelta;
        int frames;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 1 / 60.0, 30}, {0.5f, 0.2f, 1 / 60.0, 42}, {1.0f, 0.0f, 1 / 30.0, 30},
        {0.33f, 0.0f, 1 / 60.0, 20}, {0.7f, 0.0f, 0.1, 7},      {2.0f, 1.0f, 1 / 120.0, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s after " << c.delay << " s at " << c.frameDelta);
        transform.setLocalPosition(glm::vec3(0.0f));
        int completions = 0;
        // The callback holds a reference to a variable of this loop pass, so the tween has to be
        // over before the next case begins.
        tweenLocalMove(transform, {10, 0, 0}, c.duration).setDelay(c.delay).onComplete([&] { ++completions; });
        int frame = 0;
        // The limit ends the loop if the completion never comes; the frame count then fails
        // instead of the test hanging.
        while (completions == 0 && frame < 1000) {
            app.frame(c.frameDelta);
            ++frame;
        }
        EXPECT_EQ(frame, c.frames);
        EXPECT_EQ(x(), 10.0f) << "lands on the end value exactly";
        // A few more frames would show a completion that is reported twice.
        frames(3);
        EXPECT_EQ(completions, 1);
    }
}

// Follows the order inside a frame: components update first, then tweens advance. A tween made in
// an update is therefore there for the tween phase of the same frame, and the test pins down what
// that phase may do with it.
TEST_F(TweenTest, MadeInAnUpdateItWritesItsStartAtOnceAndAdvancesFromTheNextFrame) {
    auto& spawner = object.addComponent<OnUpdate>();
    Tween tween;
    int completions = 0;
    // Captures locals by reference, which holds because the function runs inside the `frames(1)`
    // below. Its expectation is checked in the middle of the update, before any tween phase could
    // have written the value.
    spawner.once = [&] {
        tween = tweenLocalMove(transform, {4, 0, 0}, 0.5f).from().onComplete([&] { ++completions; });
        EXPECT_EQ(x(), 4.0f) << "a from value is written when the tween is made";
    };
    frames(1);
    EXPECT_EQ(x(), 4.0f) << "the frame it was made in adds no time";
    EXPECT_TRUE(tween.isPlaying());
    // The full 0.5 s is still to run after the frame it was made in: 30 frames, not 29.
    EXPECT_EQ(framesUntil([&] { return completions > 0; }), 30);
    EXPECT_EQ(x(), 0.0f) << "from() plays back to the value it found";

    // A zero-duration tween made in an update completes in that frame's tween phase.
    spawner.once = [&] { tweenLocalMove(transform, {7, 0, 0}, 0.0f).onComplete([&] { ++completions; }); };
    frames(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(x(), 7.0f);
}

// After 30 of 60 frames the progress is 0.5, so x is 10 times the curve's value there: InCubic
// gives 0.125 and so 1.25, the caller's fourth power gives 0.0625 and so 0.625.
TEST_F(TweenTest, EasingShapesTheWayDefaultOutQuad) {
    struct Case {
        std::function<void(Tween&)> setUp;
        float halfway;
    };
    const Case cases[] = {
        {[](Tween&) {}, 7.5f},                                            // OutQuad(0.5) = 0.75
        {[](Tween& t) { t.setEase(Ease::Linear); }, 5.0f},
        {[](Tween& t) { t.setEase(Ease::InCubic); }, 1.25f},
        {[](Tween& t) { t.setEase([](float p) { return p * p * p * p; }); }, 0.625f}, // caller's curve
    };
    for (const Case& c : cases) {
        transform.setLocalPosition(glm::vec3(0.0f));
        Tween tween = tweenLocalMove(transform, {10, 0, 0}, 1.0f);
        // The ease is set through the handle after the tween was made but before its first frame,
        // so the whole run uses it.
        c.setUp(tween);
        frames(30);
        EXPECT_NEAR(x(), c.halfway, 1e-4f);
        frames(30);
        EXPECT_EQ(x(), 10.0f);
    }
}

// The delay of 0.5 s is 30 frames. Position and scale are changed at frame 10, inside the delay,
// so a start value read when the tween was made would show up as a wrong halfway value: x would be
// 5 and not 7.
TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayIsOver) {
    tweenLocalMove(transform, {10, 0, 0}, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
    Tween relative = tweenTo(object, [&] { return transform.localScale().x; },
                             [&](float s) { transform.setLocalScale(glm::vec3(s)); }, 2.0f, 1.0f)
                         .setRelative()
                         .setDelay(0.5f)
                         .setEase(Ease::Linear);
    frames(10);
    transform.setLocalPosition({4, 0, 0});
    transform.setLocalScale(glm::vec3(3.0f));
    // Frame 29 in total, the last one that is wholly inside the delay.
    frames(19);
    EXPECT_EQ(x(), 4.0f) << "nothing is written during the delay";
    // Frame 60, which is 0.5 s into the tweens: x is 4 + (10 - 4) * 0.5 = 7, and the scale is 3 +
    // 2 * 0.5 = 4 on its way to 3 + 2 = 5.
    frames(31);
    EXPECT_NEAR(x(), 7.0f, 1e-4f) << "half way from where it was when the delay ended";
    EXPECT_NEAR(transform.localScale().x, 4.0f, 1e-4f) << "relative to the value at the end of the delay";
    frames(30);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(transform.localScale().x, 5.0f);
    EXPECT_FALSE(relative.isActive());
}

// Two loops of 30 frames, looked at after 15, 30, 45 and 60 frames. Frame 30 belongs to the start
// of the second loop: with Restart x is back at 0 there and the 10 is not seen, with Yoyo the
// turning point is 10 either way. Only the very end differs, where Restart stays on 10 and does
// not wrap to 0.
TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        float atQuarter, atHalf, atThreeQuarters, atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 5.0f, 0.0f, 5.0f, 10.0f},
        {LoopType::Yoyo, 5.0f, 10.0f, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
        transform.setLocalPosition(glm::vec3(0.0f));
        int completions = 0;
        tweenLocalMove(transform, {10, 0, 0}, 0.5f)
            .setEase(Ease::Linear)
            .setLoops(2, c.type)
            .onComplete([&] { ++completions; });
        frames(15);
        EXPECT_NEAR(x(), c.atQuarter, 1e-4f);
        frames(15);
        EXPECT_NEAR(x(), c.atHalf, 1e-4f);
        frames(15);
        EXPECT_NEAR(x(), c.atThreeQuarters, 1e-4f);
        // The end of the first loop must not count as a completion; only the last loop's end does.
        EXPECT_EQ(completions, 0);
        frames(15);
        EXPECT_EQ(x(), c.atEnd);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompletingFinishesTheCurrentLoop) {
    int completions = 0;
    Tween tween = tweenLocalMove(transform, {10, 0, 0}, 0.5f)
                      .setEase(Ease::Linear)
                      .setLoops(-1, LoopType::Yoyo)
                      .onComplete([&] { ++completions; });
    // The tolerance below is wider than elsewhere, as rounding can add up over these 30045 frames.
    frames(1001 * 30 + 15); // half way through the 1002nd loop, a backward one
    EXPECT_TRUE(tween.isActive());
    EXPECT_NEAR(x(), 5.0f, 1e-2f);
    // An endless tween has no last loop to jump to, so completing it means the end of the loop it
    // is in. Loops with an even number run backward under Yoyo, so the 1002nd ends at 0.
    tween.kill(true);
    EXPECT_EQ(x(), 0.0f) << "the backward loop ends at the start value";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.isActive());
}

// Blendable tweens must add only their own change in each frame, never write a position worked out
// from their start. The sums show it: x is 1 + 2 + 0, as the yoyo takes its -1 back, y is 1 + 3,
// and z is 1 + 5 from the plain move at frame 20, which an absolute write would have wiped out.
TEST_F(TweenTest, BlendableMovesAddUpWithEachOtherAndWithOtherMoves) {
    transform.setPosition({1, 1, 1});
    tweenBlendableMoveBy(transform, {2, 0, 0}, 0.5f);
    tweenBlendableMoveBy(transform, {0, 3, 0}, 1.0f).setEase(Ease::InOutSine);
    tweenBlendableMoveBy(transform, {-1, 0, 0}, 0.25f).setLoops(2, LoopType::Yoyo); // there and back
    frames(20);
    transform.setPosition(transform.position() + glm::vec3(0, 0, 5)); // someone else moves it too
    frames(40);
    const glm::vec3 p = transform.position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, 6.0f, 1e-4f);
    // Finished tweens leave the manager; they do not stay counted as running.
    EXPECT_EQ(TweenManager::instance().runningCount(), 0u);
}

TEST_F(TweenTest, RelativeMovesAndRotationModes) {
    struct Case {
        const char* name;
        glm::vec3 start, end;
        RotateMode mode;
        bool relative;
        glm::vec3 halfway;
    };
    // Fast turns 0 to 270 into -90 and is at -45 halfway, while FastBeyond360 keeps the number and
    // is at 135. A relative turn adds to the start: 300 + 90 = 390, halfway 345. The 720 spin is
    // at 360 halfway, the same orientation as 0.
    const Case cases[] = {
        {"fast takes the short way", {0, 0, 0}, {0, 270, 0}, RotateMode::Fast, false, {0, -45, 0}},
        {"beyond 360 takes the full way", {0, 0, 0}, {0, 270, 0}, RotateMode::FastBeyond360, false, {0, 135, 0}},
        {"beyond 360 spins", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, false, {0, 0, 0}},
        {"relative fast", {0, 300, 0}, {0, 90, 0}, RotateMode::Fast, true, {0, 345, 0}},
        {"relative past 180 still goes the short way", {0, 0, 0}, {0, 270, 0}, RotateMode::Fast, true, {0, -45, 0}},
        {"relative beyond 360", {0, 0, 0}, {0, 270, 0}, RotateMode::FastBeyond360, true, {0, 135, 0}},
        {"about x", {0, 0, 0}, {180, 0, 0}, RotateMode::Fast, true, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transform.setLocalEulerAngles(c.start);
        tweenRotate(transform, c.end, 1.0f, c.mode).setRelative(c.relative).setEase(Ease::Linear);
        frames(30);
        // Compared as quaternions, because one orientation has many sets of Euler angles: -90 and
        // 270 about y are equal here.
        EXPECT_TRUE(sameRotation(transform.localRotation(), eulerToQuat(c.halfway)));
        frames(30);
        EXPECT_TRUE(sameRotation(transform.localRotation(), eulerToQuat(c.relative ? c.start + c.end : c.end)));
    }

    transform.setLocalPosition({1, 2, 3});
    tweenLocalMove(transform, {1, 0, -3}, 0.5f).setRelative();
    // The offset is added per axis: (1, 2, 3) + (1, 0, -3) = (2, 2, 0).
    frames(30);
    EXPECT_EQ(transform.localPosition(), glm::vec3(2, 2, 0));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesAndTheHandleGoesInert) {
    int completions = 0, updates = 0;
    Tween stopped = tweenLocalMove(transform, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    frames(30);
    const float where = x();
    // Without an argument, kill leaves the value where it is and reports no completion.
    stopped.kill();
    frames(60);
    EXPECT_EQ(x(), where);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(stopped.isActive());

    Tween completed = tweenLocalMove(transform, {-5, 0, 0}, 1.0f).setDelay(3.0f).onComplete([&] { ++completions; });
    // One frame into a delay of 180, so the tween has not moved anything yet when it is completed.
    frames(1);
    completed.kill(true);
    EXPECT_EQ(x(), -5.0f) << "completing a tween still in its delay jumps to the end";
    EXPECT_EQ(completions, 1);
    completed.kill(true);
    EXPECT_EQ(completions, 1) << "a second kill does nothing";

    // The slot is reused by the next tween; the old handles must not reach it.
    Tween next = tweenLocalMove(transform, {8, 0, 0}, 0.5f).onUpdate([&] { ++updates; });
    // Calls on an inert handle can still be chained and do nothing. If one of these got through to
    // `next`, it would delay, loop, kill or pause it, and the 30 frames and 30 updates expected
    // below would not come out.
    stopped.setDelay(5.0f).setLoops(-1).kill(true);
    completed.pause();
    EXPECT_EQ(stopped.duration(), 0.0f);
    EXPECT_EQ(framesUntil([&] { return !next.isActive(); }), 30);
    EXPECT_EQ(x(), 8.0f);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completions, 1);
}

// Tweens are matched by the target they were made on, whatever property they change, so the move
// and the scale both count while the one on the other object's transform runs on. The return value
// is the number of tweens stopped, 0 if there are none.
TEST_F(TweenTest, KillAllStopsEveryTweenOnItsTargetOnly) {
    GameObject& other = GameObject::create("Other");
    int completions = 0;
    tweenLocalMove(transform, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    tweenScale(transform, 3.0f, 1.0f).onComplete([&] { ++completions; });
    Tween elsewhere = tweenLocalMove(other.transform(), {1, 0, 0}, 1.0f);
    frames(10);

    EXPECT_EQ(Tween::killAll(transform, true), 2);
    EXPECT_EQ(x(), 10.0f);
    EXPECT_EQ(transform.localScale(), glm::vec3(3.0f));
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(elsewhere.isActive());

    tweenLocalMove(transform, {0, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    frames(10);
    EXPECT_EQ(Tween::killAll(transform), 1);
    EXPECT_GT(x(), 0.0f) << "left where it was";
    EXPECT_EQ(Tween::killAll(transform), 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CompletionsChainTweensAndMayKillFreely) {
    std::vector<std::string> log;
    // Declared apart from its assignment because the callback captures it by reference and uses it
    // while the tween completes.
    Tween first;
    first = tweenLocalMove(transform, {1, 0, 0}, 0.5f).onComplete([&] {
        log.push_back("first done at frame " + std::to_string(Time::frameCount()));
        first.kill(true);           // itself, while completing: no second completion
        Tween::killAll(transform);  // nothing else is on it yet
        // Has to come after `killAll`, which would otherwise end this tween too. It is made during
        // the tween phase of frame 30 and gets no time from that frame, so it ends at 60 and not
        // at 59.
        tweenLocalMove(transform, {2, 0, 0}, 0.5f).onComplete([&] {
            log.push_back("second done at frame " + std::to_string(Time::frameCount()));
        });
    });
    frames(70);
    EXPECT_EQ(log, (std::vector<std::string>{"first done at frame 30", "second done at frame 60"}));
    EXPECT_EQ(x(), 2.0f);
}

// One tween is on the object's transform and one on a component of it; the loss of either target
// has to end its tween without a callback, a setter call or a completion.
TEST_F(TweenTest, ADestroyedTargetEndsItsTweensSilently) {
    GameObject& doomed = GameObject::create("Doomed");
    auto& holder = doomed.addComponent<OnUpdate>();
    int updates = 0, completions = 0;
    Tween move = tweenLocalMove(doomed.transform(), {5, 0, 0}, 1.0f)
                     .onUpdate([&] { ++updates; })
                     .onComplete([&] { ++completions; });
    float counter = 0.0f;
    tweenValue(holder, 0.0f, 1.0f, 1.0f, [&](float v) { counter = v; }).onComplete([&] { ++completions; });
    frames(10);
    GameObject::destroy(doomed);
    frames(1); // destruction is carried out at the end of this frame
    // Read after the frame that destroys the object, since the tweens may still advance in that
    // frame before the destruction.
    const int updatesBefore = updates;
    const float counterBefore = counter;
    // Twice the tweens' duration, so one that had lived on would have completed by now.
    frames(120);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(counter, counterBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.isActive());
    move.kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::killAll(transform), 0);
}

// Both tweens are made before the time scale changes, so the scale has to be applied frame by
// frame. At 0 the unscaled one finishes in 30 frames while the other gets no time; at 2 each frame
// adds 1/30 s, and 15 of them make the 0.5 s.
TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0.0f, unscaled = 0.0f;
    tweenValue(object, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    tweenValue(object, 0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).setUpdate(UpdateType::Unscaled);
    Time::setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    Time::setTimeScale(2.0f);
    frames(15);
    EXPECT_EQ(scaled, 1.0f) << "double speed: 0.5 s in 15 frames";
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    Tween tween = tweenLocalMove(transform, {10, 0, 0}, 0.5f).setEase(Ease::Linear);
    frames(15);
    tween.pause();
    EXPECT_TRUE(tween.isActive());
    EXPECT_FALSE(tween.isPlaying());
    // More frames than the tween has left: none of them may add time, so 15 of its 30 frames
    // remain after `play`.
    frames(100);
    EXPECT_NEAR(x(), 5.0f, 1e-4f);
    tween.play();
    EXPECT_EQ(framesUntil([&] { return !tween.isActive(); }), 15);
}

// Tweens of different types run side by side for 120 frames, the length of the longest one.
TEST_F(TweenTest, AnyValueWithALerpTweensAndIntegersRound) {
    Color color{0.2f, 0.4f, 0.6f, 0.0f};
    tweenTo(object, [&] { return color; }, [&](const Color& c) { color = c; }, color.withAlpha(1.0f), 0.5f);
    Color faded = Color::white();
    // The alpha tween has to read the colour anew for each write and replace only its alpha. The
    // red changed at frame 15 would come back if it wrote a colour remembered from its start.
    tweenAlpha(object, [&] { return faded; }, [&](Color c) { faded = c; }, 0.0f, 0.5f).setEase(Ease::Linear);
    std::vector<int> counts;
    // The setter logs its calls, one per frame over 60 frames and none when the tween is made.
    // Index 29 is thus the 30th frame, half way, and OutSine never falls, so the rounded numbers
    // must not either.
    tweenValue(object, 0, 41, 1.0f, [&](int n) { counts.push_back(n); }).setEase(Ease::OutSine);
    glm::vec2 size{40, 193};
    tweenTo(object, [&] { return size; }, [&](glm::vec2 s) { size = s; }, glm::vec2(840, 193), 2.0f);
    frames(15);
    faded.r = 0.0f; // someone recolours it mid-fade
    frames(105);
    EXPECT_EQ(color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(faded, (Color{0.0f, 1.0f, 1.0f, 0.0f})) << "only the alpha is tweened";
    EXPECT_EQ(size, glm::vec2(840, 193));
    ASSERT_EQ(counts.size(), 60u) << "made before the first frame, it advances in every frame";
    EXPECT_EQ(counts.back(), 41);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts[29], 29) << "41 × OutSine(0.5) = 28.99 rounds to 29";
}

} // namespace
