// The animation controller: transitions on each kind of parameter, triggers consumed once, keyed
// tracks on UI elements, blends, events fired once at their time, and the file's errors.
#include "engine/anim/Animator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Two states: "Off" keys nothing, "On" moves the bubble, pops it, fades it and fires events.
const char* CONTROLLER = R"({
  "parameters": [
    { "name": "Count", "type": "int" },
    { "name": "Speed", "type": "float" },
    { "name": "Open", "type": "bool" },
    { "name": "Go", "type": "trigger" }
  ],
  "clips": {
    "Rest": {},
    "Show": {
      "duration": 1.0,
      "tracks": [
        { "target": "Bubble", "property": "position.x", "keys": [[0, 0], [1, 100]] },
        { "target": "Bubble", "property": "scale", "keys": [[0, 0], [0.5, 1, "outBack"]] },
        { "target": "Bubble/Label", "property": "alpha", "keys": [[0, 0], [1, 1]] },
        { "target": "Bubble/Label", "property": "active", "keys": [[0, 0], [0.25, 1]] }
      ],
      "events": [ { "time": 0.5, "method": "half" }, { "time": 1.0, "method": "end" } ]
    },
    "Spin": { "duration": 0.5, "loop": true,
              "tracks": [ { "target": "", "property": "rotation", "keys": [[0, 0], [0.5, 90]] } ],
              "events": [ { "time": 0.1, "method": "tick" } ] }
  },
  "states": [ { "name": "Off", "clip": "Rest" }, { "name": "On", "clip": "Show" }, { "name": "Spinning", "clip": "Spin" } ],
  "defaultState": "Off",
  "transitions": [
    { "from": "any", "to": "On", "conditions": [ { "parameter": "Count", "mode": "equals", "value": 1 } ] },
    { "from": "any", "to": "On", "conditions": [ { "parameter": "Open", "mode": "if" } ] },
    { "from": "Off", "to": "On", "conditions": [ { "parameter": "Speed", "mode": "greater", "value": 0.5 } ] },
    { "from": "any", "to": "Spinning", "conditions": [ { "parameter": "Go" } ] },
    { "from": "On", "to": "Off", "duration": 0.5, "conditions": [ { "parameter": "Count", "mode": "equals", "value": 0 } ] },
    { "from": "Spinning", "to": "Off", "exitTime": 2.0, "conditions": [] }
  ]
})";

// A three-level tree whose names match the controller's track targets: the animator sits on
// "Phone", so "Bubble" and "Bubble/Label" are paths below it and an empty target is "Phone"
// itself. Members are constructed in the order they are declared, so the application exists before
// the first element is created and outlives the references to them.
struct AnimatorTest : ::testing::Test {
    Application app;
    RectTransform& root = RectTransform::create("Phone");
    RectTransform& bubble = RectTransform::create("Bubble", &root);
    RectTransform& label = RectTransform::create("Label", &bubble);
    Animator* animator = nullptr;
    std::vector<std::string> fired;

    AnimatorTest() {
        // The rest values differ from the keyed ones (0 to 100 for x, 0 to 1 for alpha), so a
        // return to rest can be told from a track's end. They are set before the animator is
        // added.
        bubble.setAnchoredPosition({-40.0f, 7.0f});
        label.gameObject().addComponent<Image>().setAlpha(0.8f);
        std::string error;
        auto controller = AnimatorController::parse(CONTROLLER, "test.json", error);
        EXPECT_TRUE(controller) << error;
        animator = &root.gameObject().addComponent<Animator>(controller);
        // One receiver for each event name notes the call, so fired holds the order as well as the
        // number of events. The lambda copies a pointer to a string literal, which stays valid for
        // the whole program.
        for (const char* method : {"half", "end", "tick"})
            animator->setEventReceiver(method, [this, method] { fired.push_back(method); });
    }
    // Steps the application n times; a large dt plays a stall in a single step.
    void frames(int n, double dt = 1.0 / 60.0) { for (int i = 0; i < n; ++i) app.frame(dt); }
    // Parameters are addressed by the hash of their name. Being static, this can be called from
    // the lambdas without a capture in the first test.
    static int id(const char* name) { return Animator::stringToHash(name); }
};

TEST_F(AnimatorTest, eachKindOfParameterLeadsIntoItsState) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(Animator&);
    };
    const Case cases[] = {
        {"int equals", [](Animator& a) { a.setInteger(id("Count"), 1); }},
        {"bool if", [](Animator& a) { a.setBool(id("Open"), true); }},
        {"float greater", [](Animator& a) { a.setFloat(id("Speed"), 0.75f); }},
        {"trigger", [](Animator& a) { a.setTrigger(id("Go")); }},
    };
    for (const Case& c : cases) {
        // Without this reset a case would start in the state the case before it reached, with its
        // parameter still set.
        animator->setEnabled(false);
        animator->setEnabled(true); // back to "Off", parameters at their defaults
        frames(2);
        EXPECT_EQ(animator->currentStateName(), "Off") << c.name;
        c.set(*animator);
        frames(1);
        // Only the trigger leads to "Spinning"; the other three kinds lead to "On".
        EXPECT_EQ(animator->currentStateName(), std::string(c.name) == "trigger" ? "Spinning" : "On") << c.name;
    }
    // 0.25 has an exact float form, so it can be compared for equality.
    animator->setFloat(id("Speed"), 0.25f);
    EXPECT_EQ(animator->getFloat(id("Speed")), 0.25f);
    animator->setInteger(id("Speed"), 3); // the wrong kind: ignored
    EXPECT_EQ(animator->getFloat(id("Speed")), 0.25f);
}

TEST_F(AnimatorTest, aTriggerIsConsumedByTheOneTransitionItFires) {
    animator->setTrigger(id("Go"));
    EXPECT_TRUE(animator->getBool(id("Go")));
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Spinning");
    EXPECT_FALSE(animator->getBool(id("Go")));
    // Two loops of 0.5 s are 60 frames, so 62 pass the exit time.
    frames(62); // the exit time of 2 loops takes it back to "Off", and nothing brings it back
    EXPECT_EQ(animator->currentStateName(), "Off");
    // A trigger that was still set would lead straight back to "Spinning", since that transition
    // starts from any state.
    frames(30);
    EXPECT_EQ(animator->currentStateName(), "Off");

    animator->setTrigger(id("Go"));
    // The reset comes before any step, so no transition ever sees the trigger.
    animator->resetTrigger(id("Go"));
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Off");
}

TEST_F(AnimatorTest, tracksKeyTheElementsAndUnkeyedPropertiesReturnToRest) {
    frames(1);
    EXPECT_EQ(bubble.anchoredPosition(), glm::vec2(-40.0f, 7.0f)) << "Off keys nothing";
    animator->setInteger(id("Count"), 1);
    frames(15); // 0.25 s into "On"
    // x runs from 0 to 100 in one second, so it is 25 after 0.25 s; alpha runs from 0 to 1 and is
    // 0.25. The label's "active" key falls at this very moment.
    EXPECT_NEAR(bubble.anchoredPosition().x, 25.0f, 0.01f);
    EXPECT_EQ(bubble.anchoredPosition().y, 7.0f) << "y is not keyed";
    // The scale is halfway through its 0.5 s here, and the outBack easing is ahead of a straight
    // line at that point.
    EXPECT_GT(bubble.localScale().x, 0.5f);
    EXPECT_NEAR(label.gameObject().getComponent<Image>()->alpha(), 0.25f, 0.01f);
    EXPECT_TRUE(label.gameObject().activeSelf());
    // 75 frames are 1.25 s, past the clip's end, where the last keys are held.
    frames(60);
    EXPECT_EQ(bubble.anchoredPosition().x, 100.0f);
    EXPECT_EQ(bubble.localScale().x, 1.0f);

    animator->setInteger(id("Count"), 0); // half a second's blend back to rest
    frames(15);
    EXPECT_TRUE(animator->isInTransition());
    // Half of the 0.5 s blend has passed: midway between the held 100 and the rest value of -40 is
    // 30.
    EXPECT_NEAR(bubble.anchoredPosition().x, 30.0f, 0.5f);
    // One frame more than the blend needs, after which the rest values must be back exactly.
    frames(16);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(bubble.anchoredPosition(), glm::vec2(-40.0f, 7.0f));
    EXPECT_EQ(label.gameObject().getComponent<Image>()->alpha(), 0.8f);
}

TEST_F(AnimatorTest, anEventFiresOnceAtItsTimeEvenOnALongFrame) {
    animator->setInteger(id("Count"), 1);
    frames(29); // 29/60 s: before 0.5
    EXPECT_TRUE(fired.empty());
    // The thirtieth frame reaches 0.5 s, the time of "half".
    frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"half"}));
    // Count is still 1 all this time. If that led into "On" again while already there, the clip
    // would restart and "half" would fire a second time.
    frames(120);
    EXPECT_EQ(fired, (std::vector<std::string>{"half", "end"})) << "the held end fires once";

    fired.clear();
    animator->setInteger(id("Count"), 0);
    // 40 frames outlast the 0.5 s blend, so the animator is in "Off" and "On" starts from its
    // beginning.
    frames(40);
    animator->setInteger(id("Count"), 1);
    frames(1, 1.0 / 60.0);
    frames(1, 3.0); // one stall of three seconds passes both
    EXPECT_EQ(fired, (std::vector<std::string>{"half", "end"}));

    animator->setInteger(id("Count"), 0);
    frames(40);
    fired.clear();
    animator->setTrigger(id("Go")); // a looping clip fires once per loop it passes
    frames(1, 1.0 / 60.0);
    // The clip's time goes from about 0.017 s to 0.617 s, below the 1.0 s at which the exit time
    // would end the state.
    frames(1, 0.6); // passes 0.1 of the first loop and 0.1 of the second (0.6)
    EXPECT_EQ(fired, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(AnimatorTest, anAnimatedElementDestroyedFirstIsLeftAlone) {
    animator->setInteger(id("Count"), 1);
    frames(5);
    // Two of the clip's tracks, alpha and active, aim at this element and lose their target in the
    // middle of playing.
    GameObject::destroy(label.gameObject());
    frames(70);
    EXPECT_EQ(bubble.anchoredPosition().x, 100.0f) << "the rest still plays";
}

TEST_F(AnimatorTest, aReceiverMaySetAParameterSeenAtTheNextStep) {
    // This takes the place of the receiver set by the fixture. It runs in the middle of a step,
    // when the event at 0.5 s is passed.
    animator->setEventReceiver("half", [this] { animator->setTrigger(id("Go")); });
    animator->setInteger(id("Count"), 1);
    frames(30);
    // The trigger was set during the thirtieth step but does not change the state within it; the
    // thirty-first step acts on it.
    EXPECT_EQ(animator->currentStateName(), "On");
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Spinning");
}

TEST(AnimatorController, aBadFileNamesTheFileTheFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A message gives the file, the path to the field and what was expected: clips appear by name,
    // list entries by index from 0. In the case with "B\nC" the raw string leaves the escape to
    // the JSON parser, which makes it a line break; the message writes it as \x0a and so stays on
    // one line.
    const Case cases[] = {
        {"[]", "t.json: (top): expected an object, found a list"},
        {R"({"clips": {}, "states": []})", "t.json: states: expected at least one state"},
        {R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "B"}]})", "t.json: states[0].clip: expected the name of a clip, found \"B\""},
        {R"({"clips": {"A": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}, "states": [{"name": "S", "clip": "A"}]})",
         "t.json: clips.A.tracks[0].property: expected one of position.x"},
        {R"({"clips": {"A": {"tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}}, "states": [{"name": "S", "clip": "A"}]})",
         "t.json: clips.A.tracks[0].keys[1]: expected keys in time order"},
        {R"({"clips": {"A": {"duration": 0.1, "events": [{"time": 0.5, "method": "m"}]}}, "states": [{"name": "S", "clip": "A"}]})",
         "t.json: clips.A.duration: expected at least 0.5"},
        {R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "A"}], "transitions": [{"from": "any", "to": "S"}]})",
         "t.json: transitions[0].conditions: expected at least one condition or an exitTime"},
        {R"({"parameters": [{"name": "P", "type": "float"}], "clips": {"A": {}}, "states": [{"name": "S", "clip": "A"}],
             "transitions": [{"from": "any", "to": "S", "conditions": [{"parameter": "P", "mode": "equals", "value": 1}]}]})",
         "t.json: transitions[0].conditions[0].mode: expected a mode that tests a parameter of P's type"},
        {R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "A"}],
             "transitions": [{"from": "any", "to": "S", "conditions": [{"parameter": "Q"}]}]})",
         "t.json: transitions[0].conditions[0].parameter: expected a declared parameter, found \"Q\""},
        {R"({"clips": {"A": {"tracks": [3]}}, "states": [{"name": "S", "clip": "A"}]})",
         "t.json: clips.A.tracks[0]: expected an object, found a number"},
        {R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "B\nC"}]})",
         "t.json: states[0].clip: expected the name of a clip, found \"B\\x0aC\""},
        {"{", "t.json: is not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::parse(c.text, "t.json", error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The rest of a message, such as further property names, is left open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

} // namespace
