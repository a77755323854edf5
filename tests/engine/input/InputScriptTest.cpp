// Recorded input: the script file read strictly, a recording read back, and a replay entering
// Input in the frames the recording was taken in.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Kind = PointerEvent::Kind;

namespace {

// Every case must be refused with an error that gives the source name, the line and what was
// expected there.
TEST(InputScriptFile, badLinesNameTheFileTheLineAndWhatWasExpected) {
    const std::string header = "pourtide-input 1\n";
    // what labels the case in a failure; message is only the beginning of the expected error.
    struct Case { const char* what; std::string text; const char* message; };
    const Case cases[] = {
        {"empty", "", "s.txt:1: expected the header \"pourtide-input 1\", found \"an empty file\""},
        {"no header", "0 down 0 0.5 0.5\n", "s.txt:1: expected the header"},
        {"other version", "pourtide-input 2\n", "s.txt:1: expected format version 1, found \"2\""},
        {"unknown kind", header + "# a comment\n\n0.5 press 0 0.5 0.5\n", "s.txt:4: expected down, move or up, found \"press\""},
        {"too few words", header + "0.5 down 0 0.5\n", "s.txt:2: expected \"<seconds> down|move|up <finger> <x> <y>\", found \"4 words\""},
        {"time not a number", header + "soon down 0 0.5 0.5\n", "s.txt:2: expected seconds (a number from 0), found \"soon\""},
        {"negative time", header + "-1 down 0 0.5 0.5\n", "s.txt:2: expected seconds (a number from 0)"},
        {"time runs back", header + "1 down 0 0.5 0.5\n0.5 up 0 0.5 0.5\n", "s.txt:3: expected seconds from 1 on"},
        {"off the screen", header + "0 down 0 1.5 0.5\n", "s.txt:2: expected a screen position from 0 to 1, found \"1.5\""},
        {"not finite", header + "0 down 0 nan 0.5\n", "s.txt:2: expected a screen position from 0 to 1"},
        {"bad finger", header + "0 down -1 0.5 0.5\n", "s.txt:2: expected a finger id (a whole number from 0), found \"-1\""},
        {"up before down", header + "0 up 0 0.5 0.5\n", "s.txt:2: expected finger 0 to go down before it moves or lifts"},
        {"down twice", header + "0 down 0 0.5 0.5\n0.1 down 0 0.5 0.5\n", "s.txt:3: expected finger 0 to be lifted"},
        {"after the end", header + "end 2\n3 down 0 0.5 0.5\n", "s.txt:3: expected nothing after the end line, found \"3\""},
        {"trailing text", header + "0 down 0 0.5 0.5x\n", "s.txt:2: expected a screen position from 0 to 1, found \"0.5x\""},
        {"control characters", header + "0.5 pr\x1b[2Jess 0 0.5 0.5\n",
         R"(s.txt:2: expected down, move or up, found "pr\u001b[2Jess")"}, // one line, no terminal escape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "s.txt", error));
        // rfind from position 0 can match only at the start, which makes this a starts-with test
        // and lets the table leave out the tail of a message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/pour.txt", error));
    EXPECT_EQ(error, "/nonexistent/pour.txt: cannot read the input script");
}

TEST(InputScriptFile, aRecordingReadsBackAsItWasTaken) {
    InputRecorder recorder;
    const glm::vec2 screen(540.0f, 960.0f);
    recorder.record({Kind::Move, 0, {10.0f, 10.0f}}, 0.1, screen); // the mouse passing over: not kept
    // One third has no short decimal form, so the exact comparison below fails if the text format
    // rounds times.
    recorder.record({Kind::Down, 0, {270.0f, 480.0f}}, 1.0 / 3.0, screen);
    recorder.record({Kind::Move, 0, {300.0f, 500.0f}}, 0.35, screen);
    recorder.record({Kind::Down, 0, {300.0f, 500.0f}}, 0.36, screen); // a repeated down: not kept
    recorder.record({Kind::Move, 0, {600.0f, -5.0f}}, 0.4, screen);   // dragged outside the window
    // Closes the recording at 2.5 s, which becomes its duration, and lifts the finger that is
    // still down.
    const InputScript script = recorder.finish(2.5);

    std::string error;
    const auto read = InputScript::parse(script.format(), "recorded", error);
    ASSERT_TRUE(read) << error;
    // Of the five records two are dropped; the three kept and the added lift make four.
    ASSERT_EQ(read->events().size(), 4u);
    EXPECT_EQ(read->events()[0].time, 1.0 / 3.0) << "times are kept exactly, so a replay lands in the same frames";
    EXPECT_EQ(read->events()[0].kind, Kind::Down);
    // Positions are stored as fractions of the screen: 300 of 540 is about 0.556.
    EXPECT_NEAR(read->events()[1].position.x, 300.0f / 540.0f, 1e-5f);
    // 600 / 540 is about 1.11 and -5 / 960 is below 0, so they are clamped to 1 and 0.
    EXPECT_EQ(read->events()[2].position, glm::vec2(1.0f, 0.0f)) << "kept on the screen";
    EXPECT_EQ(read->events()[3].kind, Kind::Up) << "a finger still down when the recording ends is lifted";
    // The added lift happens where the finger was last seen, so it causes no jump.
    EXPECT_EQ(read->events()[3].position, read->events()[2].position);
    EXPECT_EQ(read->duration(), 2.5);
}

// Runs 10 frames of an Application whose event poll hands `poll(frame)` to Input (and whatever else
// the caller does with it), logging the fingers' downs and ups as "kind@frame:x".
template <typename Poll>
std::vector<std::string> runFrames(Poll poll, glm::vec2 screen) {
    // A new Application for each run makes the frame numbers of recording and replay comparable.
    Application app;
    Screen::setSize(screen);
    Input::setMultiTouchEnabled(false);
    Input::install(app);
    std::vector<std::string> log;
    // Builds a listener for one kind of event; it writes to the local log by reference, while what
    // is copied.
    auto note = [&log](const char* what) {
        return [&log, what](const Finger& f) {
            log.push_back(std::string(what) + "@" + std::to_string(Time::frameCount()) + ":" + std::to_string(static_cast<int>(f.screenPosition.x)));
        };
    };
    Input::onFingerDown(note("down"));
    Input::onFingerUp(note("up"));
    int frame = 0;
    // Frames are counted from 1. The Application is passed along so that the callback can install
    // a replay on it.
    app.addPhaseHandler(FramePhase::PollEvents, [&] { poll(++frame, app); });
    for (int i = 0; i < 10; ++i) app.frame(1.0 / 60.0);
    return log;
}

TEST(InputScriptReplay, eventsEnterInputInTheFramesTheyWereRecordedIn) {
    InputRecorder recorder;
    double ended = 0.0;
    const auto played = runFrames([&](int frame, Application&) {
        // Overwritten in every poll, so it ends up as the time of the last one and serves as the
        // recording's duration.
        ended = Time::time();
        auto send = [&](PointerEvent e) {
            // The recorder gets the same event as Input, stamped with the time of the current
            // frame; the replay depends on that stamp to find the frame again.
            recorder.record(e, Time::time(), Screen::size());
            Input::handlePointerEvent(e);
        };
        if (frame == 3) send({Kind::Down, 0, {108.0f, 480.0f}});
        if (frame == 7) send({Kind::Up, 0, {216.0f, 480.0f}});
    }, {540.0f, 960.0f});
    std::string error;
    // Goes through the text form, so the replay also covers what writing and parsing do to times
    // and positions.
    auto script = InputScript::parse(recorder.finish(ended).format(), "recorded", error);
    ASSERT_TRUE(script) << error;

    auto replay = std::make_shared<InputReplay>(std::move(*script));
    bool finishedEarly = false;
    const auto replayed = runFrames([&](int frame, Application& app) {
        if (frame == 1) replay->install(app); // from the next poll on
        // Frame 10 is left out because the recording ends there; |= keeps a single early true from
        // being overwritten later.
        if (frame < 10) finishedEarly |= replay->finished();
    }, {1080.0f, 1920.0f}); // a window twice the size
    EXPECT_EQ(played, (std::vector<std::string>{"down@3:108", "up@7:216"}));
    // Fractions are scaled to the new window: 108 / 540 = 0.2, and 0.2 × 1080 = 216; likewise 216
    // / 540 = 0.4 gives 432. The frames stay the same.
    EXPECT_EQ(replayed, (std::vector<std::string>{"down@3:216", "up@7:432"}));
    EXPECT_FALSE(finishedEarly);
    // Ten frames of 1/60 s reach the end of the recording, which outlasts its final event in frame
    // 7.
    EXPECT_TRUE(replay->finished(10.0 / 60.0));
}

} // namespace
