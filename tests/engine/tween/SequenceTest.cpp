// Sequences: placement (append, join, insert, intervals, callbacks) and its timing, loops of the
// whole, killing, and children whose target goes away.
#include "engine/tween/Sequence.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The tests build sequences on one object, run them at 60 frames a second and compare a log of
// callbacks, each stamped with the frame it ran in. The application is new for each test, so the
// first frame is number 1 and a time in seconds times 60 gives the expected stamp: 0.75 s is frame
// 45. Position is checked alongside the log to show where each tween left its target.
class SequenceTest : public ::testing::Test {
protected:
    Application app;
    GameObject& object = GameObject::create("Sequenced");
    // Initialised from the member above, so the two must stay in this order.
    Transform& transform = object.transform();
    std::vector<std::string> log;

    void frames(int count) {
        for (int i = 0; i < count; ++i) app.frame(1 / 60.0);
    }
    // Logs `what` with the frame it happened in.
    std::function<void()> mark(std::string what) {
        // The frame number is read when the callback runs, not when mark is called.
        return [this, what] { log.push_back(what + " @" + std::to_string(Time::frameCount())); };
    }
    float x() const { return transform.localPosition().x; }
};

TEST_F(SequenceTest, AppendedPartsPlayOneAfterAnotherEachFromWhereThePreviousLeft) {
    // The dipped object's pull-up: a wait, a move, a rotation, then a callback.
    Sequence sequence = makeSequence(object);
    // The interval ends at 0.75 s, the move at 1.75, the rotation at 2.75 and the nudge at 3.25,
    // which are frames 45, 105, 165 and 195. The callback takes no time, so it shares the last
    // frame.
    sequence.appendInterval(0.75f)
        .append(tweenLocalMove(transform, {0, 3, 0}, 1.0f).setEase(Ease::OutSine).onComplete(mark("moved")))
        .append(tweenLocalRotate(transform, {0, 90, 0}, 1.0f).setEase(Ease::OutSine).onComplete(mark("turned")))
        .append(tweenLocalMove(transform, {0, 1, 0}, 0.5f).setRelative().onComplete(mark("nudged")))
        .appendCallback(mark("callback"));
    sequence.onComplete(mark("sequence"));
    EXPECT_FLOAT_EQ(sequence.duration(), 3.25f);

    // 44 frames are 0.733 s, still inside the interval; two more make 0.767 s, just into the move.
    frames(44);
    EXPECT_EQ(transform.localPosition(), glm::vec3(0.0f)) << "nothing moves during the interval";
    frames(2);
    EXPECT_GT(transform.localPosition().y, 0.0f);
    frames(194);
    EXPECT_EQ(transform.localPosition(), glm::vec3(0, 4, 0)) << "the relative part starts from the move's end";
    EXPECT_EQ(log, (std::vector<std::string>{"moved @105", "turned @165", "nudged @195", "callback @195",
                                             "sequence @195"}));
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(SequenceTest, JoinInsertAndPrependPlaceTweensOnTheTimeline) {
    GameObject& second = GameObject::create("Second");
    Sequence sequence = makeSequence(object);
    // Before the prepend, the first move runs from 0 to 0.5 s, the joined scale starts with it and
    // ends at 0.25, and the inserted move stretches the end to 0.75. The prepend then shifts all
    // of these by 0.5 s, so the callback at 0.1 runs at 0.6 s, frame 36. The last callback is
    // inserted after the shift, so it stays at 0 and runs first.
    sequence.append(tweenLocalMove(transform, {1, 0, 0}, 0.5f).onComplete(mark("a")))
        .join(tweenScale(transform, 2.0f, 0.25f).onComplete(mark("joined")))
        .insert(0.25f, tweenLocalMove(second.transform(), {1, 0, 0}, 0.5f).onComplete(mark("inserted")))
        .insertCallback(0.1f, mark("at 0.1"))
        .appendCallback(mark("end"))
        .prependInterval(0.5f)
        .insertCallback(0.0f, mark("first"));
    EXPECT_FLOAT_EQ(sequence.duration(), 1.25f);
    frames(80);
    EXPECT_EQ(log, (std::vector<std::string>{"first @1", "at 0.1 @36", "joined @45", "a @60", "inserted @75",
                                             "end @75"}));
}

TEST_F(SequenceTest, CallbacksAtOneTimeRunInTheOrderAdded) {
    Sequence sequence = makeSequence(object);
    sequence.appendCallback(mark("one")).appendCallback(mark("two")).appendInterval(0.5f).appendCallback(mark("three"));
    // Callbacks placed at time 0 wait for the first frame; they don't run while the sequence is
    // being built.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"one @1", "two @1"}));
    frames(29);
    EXPECT_EQ(log.back(), "three @30");
}

TEST_F(SequenceTest, LoopsOfTheWholeRestartOrPlayBackwards) {
    struct Case {
        LoopType type;
        std::vector<std::string> expected;
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, {"start", "moved", "end", "start", "moved", "end", "sequence"}, 2.0f},
        // A backward pass runs the callbacks in reverse; the end callback does not fire twice at the turn.
        {LoopType::Yoyo, {"start", "moved", "end", "start", "sequence"}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
        // The first case leaves the object at x = 2, so the second needs it put back.
        transform.setLocalPosition(glm::vec3(0.0f));
        // The callbacks hold references to this local list, so the sequence has to finish within
        // the iteration, which its 60 frames see to.
        std::vector<std::string> events;
        Sequence sequence = makeSequence(object);
        sequence.appendCallback([&] { events.push_back("start"); })
            .append(tweenLocalMove(transform, {2, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] {
                events.push_back("moved");
            }))
            .appendCallback([&] { events.push_back("end"); });
        sequence.setLoops(2, c.type).onComplete([&] { events.push_back("sequence"); });
        // 45 frames are 0.75 s, the middle of the second half-second pass. With a linear ease x is
        // 1 there whether the pass runs forwards or back.
        frames(45);
        EXPECT_NEAR(x(), 1.0f, 1e-4f) << "half way through the second pass, either way";
        frames(15);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(x(), c.atEnd);
    }
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildren) {
    int completions = 0;
    Tween move = tweenLocalMove(transform, {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    Sequence sequence = makeSequence(object);
    // The test keeps its own handle to the move, and can see through it that killing the sequence
    // reached the child.
    sequence.append(move).appendCallback([&] { ++completions; });
    frames(30);
    const float where = x();
    sequence.kill();
    EXPECT_FALSE(move.isActive());
    frames(60);
    // A plain kill leaves the target where it stood and runs no completion; nothing jumps to the
    // end.
    EXPECT_EQ(x(), where);
    EXPECT_EQ(completions, 0);

    // Completing plays the rest through: children's completions and callbacks, then its own.
    Tween second = tweenLocalMove(transform, {-1, 0, 0}, 1.0f).onComplete(mark("child"));
    Sequence again = makeSequence(object);
    again.appendInterval(1.0f).append(second).appendCallback(mark("callback"));
    again.onComplete(mark("sequence"));
    frames(10);
    // The sequence counts as one and its child isn't counted separately. The call comes after 30 +
    // 60 + 10 frames, so everything that completes is stamped 100, long before the timeline would
    // have got there.
    EXPECT_EQ(Tween::killAll(object, true), 1);
    EXPECT_EQ(x(), -1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"child @100", "callback @100", "sequence @100"}));
    EXPECT_FALSE(second.isActive());
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedStopsWhileTheRestPlaysOn) {
    GameObject& doomed = GameObject::create("Doomed");
    int doomedUpdates = 0;
    Sequence sequence = makeSequence(object);
    sequence.append(tweenLocalMove(doomed.transform(), {5, 0, 0}, 1.0f).onUpdate([&] { ++doomedUpdates; }))
        .join(tweenLocalMove(transform, {5, 0, 0}, 1.0f))
        .appendCallback(mark("done"));
    frames(10);
    GameObject::destroy(doomed);
    frames(1);
    // The count is taken after the frame in which the destruction takes effect, so an update
    // during that frame doesn't upset the comparison.
    const int updatesBefore = doomedUpdates;
    frames(60);
    EXPECT_EQ(doomedUpdates, updatesBefore);
    EXPECT_EQ(x(), 5.0f);
    // The sequence keeps its full length after losing a child: the callback still comes at 1 s,
    // frame 60.
    EXPECT_EQ(log, (std::vector<std::string>{"done @60"}));

    // A sequence whose owner goes dies silently with its children.
    GameObject& owner = GameObject::create("Owner");
    Tween child = tweenLocalMove(transform, {0, 0, 0}, 1.0f);
    // The sequence belongs to the owner while its child moves another object that survives, so
    // only the owner's end can stop the two.
    Sequence owned = makeSequence(owner);
    owned.append(child).appendCallback(mark("never"));
    frames(5);
    GameObject::destroy(owner);
    // 90 frames would take the sequence well past its 1 s end if it were still running.
    frames(90);
    EXPECT_FALSE(owned.isActive());
    EXPECT_FALSE(child.isActive());
    // The single entry is "done" from the first half; neither the callback nor a completion was
    // added.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SequenceTest, SequencesNest) {
    Sequence inner = makeSequence(object);
    inner.append(tweenLocalMove(transform, {1, 0, 0}, 0.25f).onComplete(mark("inner move")))
        .appendCallback(mark("inner end"));
    // The loops are set before the inner sequence is appended, so the outer one counts both
    // passes: 0.5 + 2 * 0.25 = 1 s.
    inner.setLoops(2);
    Sequence outer = makeSequence(object);
    outer.appendInterval(0.5f).append(inner).appendCallback(mark("outer end"));
    EXPECT_FLOAT_EQ(outer.duration(), 1.0f);
    frames(60);
    // The inner passes end at 0.75 s and 1 s, frames 45 and 60. In the shared last frame the inner
    // callbacks run before the outer one.
    EXPECT_EQ(log, (std::vector<std::string>{"inner move @45", "inner end @45", "inner move @60", "inner end @60",
                                             "outer end @60"}));
}

} // namespace
