/*
 * Drives the static Input class with made-up pointer events and hand-stepped frames, then compares
 * what the finger callbacks reported. Input keeps its fingers and subscribers outside any
 * instance, so the fixture sets the screen size, turns multi-touch off and installs its own
 * Application for each of its tests. Installing has to come before subscribing, because a new
 * install leaves no earlier subscribers behind.
 */
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Each frame gets the same step, so 30 frames stand for half a second however fast the machine
// runs.
constexpr double kFrame = 1.0 / 60.0;

struct InputFixture : ::testing::Test {
    Application app;
    std::vector<std::string> log;

    InputFixture() {
        Screen::setSize({540.0f, 960.0f});
        Input::setMultiTouchEnabled(false);
        Input::install(app);
        // The returned Subscription is dropped here and the callback still fires, so letting a
        // handle go does not unsubscribe.
        Input::onFingerDown([this](const Finger& f) { log.push_back("down" + std::to_string(f.index)); });
        Input::onFingerUpdate([this](const Finger& f) { log.push_back("held" + std::to_string(f.index)); });
        Input::onFingerUp([this](const Finger& f) { log.push_back("up" + std::to_string(f.index)); });
        Input::onFingerTap([this](const Finger& f) { log.push_back("tap" + std::to_string(f.index)); });
    }
    void send(PointerEvent::Kind kind, glm::vec2 at, int finger = 0) { Input::handlePointerEvent({kind, finger, at}); }
    void frames(int n) { for (int i = 0; i < n; ++i) app.frame(kFrame); }
};

using Kind = PointerEvent::Kind;

TEST_F(InputFixture, EventsFireInFrameOrderAndAQuickShortPressIsATap) {
    struct Case {
        const char* name;
        int heldFrames;     // frames between down and up (-1: both before one frame)
        glm::vec2 upAt;     // down is at (100, 100)
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"click between two frames", -1, {100, 100}, {"down0", "up0", "tap0"}},
        {"short press", 2, {100, 100}, {"down0", "held0", "held0", "held0", "up0", "tap0"}},
        {"long press is no tap", 30, {100, 100}, {}},
        {"swipe is no tap", 2, {100, 200}, {"down0", "held0", "held0", "held0", "up0"}},
    };
    for (const Case& c : cases) {
        log.clear();
        send(Kind::Down, {100, 100});
        // The frame that takes in the press reports held as well, so heldFrames = 2 steps three
        // frames and logs held0 three times.
        if (c.heldFrames >= 0) frames(1 + c.heldFrames);
        send(Kind::Up, c.upAt);
        frames(1);
        // The long press is checked by its ends and a count instead of a full list: 1 + 30 frames
        // give 31 held0, and up0 as the last entry shows that no tap followed.
        if (c.heldFrames == 30) {
            EXPECT_EQ(log.front(), "down0") << c.name;
            EXPECT_EQ(log.back(), "up0") << c.name;
            EXPECT_EQ(std::count(log.begin(), log.end(), "held0"), 31) << c.name;
        } else {
            EXPECT_EQ(log, c.expected) << c.name;
        }
        EXPECT_TRUE(Input::fingers().empty()) << c.name;
    }
}

TEST_F(InputFixture, WithMultiTouchOffASecondFingerIsIgnoredUntilTheFirstLifts) {
    // Finger 2 goes down while finger 1 is still held, so neither that press nor its lift is
    // logged. Its second press follows the lift of finger 1 within the same frame, and that one
    // counts.
    send(Kind::Down, {10, 10}, 1);
    send(Kind::Down, {20, 20}, 2);
    frames(1);
    send(Kind::Up, {20, 20}, 2);
    send(Kind::Up, {10, 10}, 1);
    send(Kind::Down, {30, 30}, 2);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"down1", "held1", "up1", "tap1", "down2", "held2"}));
    // Switching multi-touch on in mid-touch keeps finger 2, which is still down, and lets finger 3
    // join it.
    Input::setMultiTouchEnabled(true);
    send(Kind::Down, {40, 40}, 3);
    frames(1);
    EXPECT_EQ(Input::fingers().size(), 2u);
}

TEST_F(InputFixture, MovementIsScaledToTheReferenceResolution) {
    glm::vec2 scaled{0.0f}, raw{0.0f};
    // Overwrites both values on every update, so they describe the latest frame only.
    Input::onFingerUpdate([&](const Finger& f) {
        scaled = f.scaledDelta();
        raw = f.screenDelta();
    });
    send(Kind::Down, {100, 100});
    frames(1);
    EXPECT_EQ(scaled, glm::vec2(0.0f));
    // From (100, 100) to (110, 95) is (10, -5) in window pixels.
    send(Kind::Move, {110, 95});
    frames(1);
    EXPECT_EQ(raw, glm::vec2(10.0f, -5.0f));
    EXPECT_EQ(scaled, glm::vec2(20.0f, -10.0f)); // a 540-wide window is half the reference
    frames(1);
    EXPECT_EQ(scaled, glm::vec2(0.0f)) << "a finger held still has no movement";
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(110.0f, 95.0f));
}

TEST_F(InputFixture, OverGuiIsKnownNowAndAtTheStart) {
    // The "UI" covers the left half of the screen.
    Input::setGuiHitTest([](glm::vec2 p) { return p.x < 270.0f; });
    std::vector<std::pair<bool, bool>> seen; // (isOverGui, startedOverGui) per update
    Input::onFingerUpdate([&](const Finger& f) { seen.emplace_back(f.isOverGui, f.startedOverGui); });
    // x = 100 is left of the 270 limit and x = 400 is not, so isOverGui changes with the move
    // while startedOverGui keeps the answer from the press.
    send(Kind::Down, {100, 500});
    frames(1);
    send(Kind::Move, {400, 500});
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));
    EXPECT_TRUE(Input::isPointOverGui({0, 0}));
    // With an empty function no point counts as over the GUI.
    Input::setGuiHitTest({});
    EXPECT_FALSE(Input::isPointOverGui({0, 0}));
}

TEST_F(InputFixture, SubscriptionsAreCountedAndCancelledOneByOne) {
    int calls = 0;
    Subscription first = Input::onFingerDown([&](const Finger&) { ++calls; });
    Subscription second = Input::onFingerDown([&](const Finger&) { ++calls; });
    send(Kind::Down, {1, 1});
    frames(1);
    EXPECT_EQ(calls, 2);
    second.dispose();
    // The finger has to lift before it can press again; the second press reaches only the first
    // subscription, taking calls from 2 to 3.
    send(Kind::Up, {1, 1});
    send(Kind::Down, {1, 1});
    frames(1);
    EXPECT_EQ(calls, 3);
}

TEST(InputInstall, ANewApplicationStartsWithNoFingersAndNoSubscribers) {
    int calls = 0;
    {
        // This application goes away with its finger still down and its subscriber still
        // registered, so the second install has both to clear. The press of finger 7 then leaves
        // calls at 1.
        Application first;
        Input::install(first);
        Input::onFingerDown([&](const Finger&) { ++calls; });
        Input::handlePointerEvent({Kind::Down, 0, {5, 5}});
        first.frame(kFrame);
        EXPECT_EQ(Input::fingers().size(), 1u);
    }
    Application second;
    Input::install(second);
    EXPECT_TRUE(Input::fingers().empty());
    Input::handlePointerEvent({Kind::Down, 7, {5, 5}});
    second.frame(kFrame);
    EXPECT_EQ(calls, 1);
}

} // namespace
