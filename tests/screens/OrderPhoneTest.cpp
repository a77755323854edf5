// The order phone: the labels, the name and its crown, the portrait and its frame, the phone
// panels, the bubbles and the send button, the tutorial, the OK button and the tutorial figure.
#include "painting/StageUiFixture.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ButtonShowAndHide.h"
#include "screens/CustomerNameSetter.h"
#include "screens/CustomerPictureSetter.h"
#include "screens/MatchRatioDude.h"
#include "screens/MessageBubbleAnimation.h"
#include "screens/OkButtonActivator.h"
#include "screens/OrderNumberSetter.h"
#include "screens/OrderTutorial.h"
#include "screens/ShowPhoneFromIcon.h"
#include "screens/ShowPhoneFromSide.h"
#include "screens/StageNumberSetter.h"

#include <algorithm>
#include <set>

using namespace engine;

namespace {

// Puts an order with two equal colours and two turns into play, which is the base for the tests
// below. The OK button test depends on that number of turns.
struct PhoneFixture : StageUiFixture {
    // Points at a stage held elsewhere; tests change it in place to vary the order.
    PaintableObject* stage = nullptr;
    PhoneFixture() {
        Prefs::use(nullptr);
        // The sound history is static and would carry over from earlier tests, so it is cleared
        // for the play count to start at zero.
        SoundEventPlayer::clearHistory();
        SoundEventPlayer::enabled = true;
        stage = &addStage({{RED, 1.0f}, {BLUE, 1.0f}}, {0, 1});
        stage->customerName = "Amara";
        playStage(0);
    }
    Text& label(const char* name, glm::vec2 box = {600, 100}) {
        auto& rt = RectTransform::create(name, canvas);
        rt.setSizeDelta(box);
        return rt.gameObject().addComponent<Text>();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
};

TEST_F(PhoneFixture, theNumberLabelsCountStagesFromOne) {
    auto& order = label("Order").gameObject().addComponent<OrderNumberSetter>();
    auto& stageLabel = label("Stage").gameObject().addComponent<StageNumberSetter>();
    // The stored number counts from zero and the labels from one: 0 reads as 1 and 41 as 42.
    for (auto [number, orderText, stageText] : {std::tuple{0, "Order no. 1", "STAGE 1"}, {41, "Order no. 42", "STAGE 42"}}) {
        manager().stageNumber = number;
        // The setters are called by hand after each change of number, and the label texts are read
        // straight after, with no frame between.
        order.setStageNumber();
        stageLabel.setStageNumber();
        EXPECT_EQ(order.gameObject().getComponent<Text>()->text(), orderText);
        EXPECT_EQ(stageLabel.gameObject().getComponent<Text>()->text(), stageText);
    }
}

TEST_F(PhoneFixture, aVipOrderPutsTheCrownAfterTheNameAndKeepsItsHeight) {
    auto& crown = RectTransform::create("Crown", canvas);
    crown.setAnchoredPosition({5.0f, 12.0f});
    Text& name = label("Name");
    // With the text starting at the left of its box, its preferred width tells where the name
    // ends, and the crown is placed from that.
    name.setAlignment(TextAnchor::MiddleLeft);
    auto& setter = name.gameObject().addComponent<CustomerNameSetter>(&crown);

    stage->isVIP = true;
    setter.setName();
    EXPECT_EQ(name.text(), "Amara");
    EXPECT_TRUE(crown.gameObject().activeSelf());
    // A width of zero would let the next check pass with the crown at 15 whatever the name was.
    EXPECT_GT(name.preferredWidth(), 0.0f);
    // The crown's x is replaced and its y kept: a name 200 wide would put it at 215, 12, whatever
    // its old x of 5.
    EXPECT_EQ(crown.anchoredPosition(), glm::vec2(name.preferredWidth() + 15.0f, 12.0f));

    stage->isVIP = false;
    setter.setName();
    EXPECT_FALSE(crown.gameObject().activeSelf());
}

TEST_F(PhoneFixture, thePortraitShowsAtItsSizeInAFrameDrawnAnewFromTheEightColours) {
    auto face = std::make_shared<Texture2D>(64, 80, TextureFormat::RGBA8, "customers/amara");
    Resources::add<Texture2D>("customers/amara", face);
    // The default picture has another size, 32 by 32, so the size alone tells which of the two is
    // shown.
    Resources::add<Texture2D>(CustomerPictureSetter::DEFAULT_PICTURE, std::make_shared<Texture2D>(32, 32));
    stage->customerPicture = AssetRef<Texture2D>(std::string("customers/amara"));
    Image& frame = box(*canvas, "Frame", {0, 0}, {300, 300});
    Image& picture = box(frame.transform(), "Picture", {0, 0}, {10, 10});
    auto& setter = picture.gameObject().addComponent<CustomerPictureSetter>(&frame);

    const std::vector<Color> eight = setter._colors;
    ASSERT_EQ(eight.size(), 8u);
    // The colours are given as bytes and divided by 255 to reach the range from 0 to 1.
    EXPECT_EQ(eight.front(), Color(248 / 255.0f, 84 / 255.0f, 88 / 255.0f, 1.0f));
    std::set<int> drawn;
    // Draws 40 times and collects the different positions in the list. If the eight are equally
    // likely, the chance of seeing four or fewer is below one in a billion, so the check does not
    // fail by bad luck.
    for (int i = 0; i < 40; ++i) {
        setter.setPicture();
        const auto at = std::find(eight.begin(), eight.end(), frame.color());
        ASSERT_NE(at, eight.end());
        drawn.insert(static_cast<int>(at - eight.begin()));
    }
    EXPECT_GT(drawn.size(), 4u) << "a new draw each time";
    EXPECT_EQ(picture.sprite()->texture, face);
    // The picture starts at 10 by 10 and takes on the texture's own size, so the portrait is not
    // stretched.
    EXPECT_EQ(picture.rectTransform().sizeDelta(), glm::vec2(64.0f, 80.0f));

    // A name that is not registered shows the default with one log line, not a crash.
    std::vector<std::string> lines;
    // The sink holds a reference to the local list, so it has to be taken off again before the
    // list goes out of scope.
    Log::setSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Log::setEnabled(true);
    stage->customerPicture = AssetRef<Texture2D>(std::string("customers/nobody"));
    setter.setPicture();
    Log::setSink(nullptr);
    // An ASSERT, because the first line is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("customers/nobody"), std::string::npos);
    EXPECT_EQ(picture.rectTransform().sizeDelta(), glm::vec2(32.0f, 32.0f));
}

TEST_F(PhoneFixture, thePhoneFromTheSideSlidesInAndOutWithOrWithoutListeners) {
    auto& panel = RectTransform::create("Phone", canvas);
    auto& phone = panel.gameObject().addComponent<ShowPhoneFromSide>(glm::vec3(1500.0f, 40.0f, 0.0f));
    phone.showPhone(); // nothing listens: it still arrives
    // Before a frame has run the phone is already at its starting place, the offset it was given.
    // The slide then changes x to 0 and keeps y at 40.
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(1500.0f, 40.0f));
    seconds(0.55);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, 40.0f));

    int arrived = 0, left = 0;
    // Bound after the first show has finished, so the count at the end covers the second show
    // alone.
    phone._onComplete.bind([&] { ++arrived; });
    phone._onHideComplete.bind([&] { ++left; });
    phone.hidePhone();
    // Checked after 27 frames and again after 33, which places the end of the slide out between
    // 0.45 and 0.55 seconds.
    seconds(0.45);
    EXPECT_EQ(left, 0);
    seconds(0.1);
    EXPECT_EQ(left, 1) << "after _duration";
    EXPECT_EQ(panel.anchoredPosition().x, ShowPhoneFromSide::HIDDEN_X);
    phone.showPhone();
    seconds(0.55);
    EXPECT_EQ(arrived, 1);
}

TEST_F(PhoneFixture, thePhoneFromTheIconGrowsOutOfTheIconAndShrinksBackTellingNoOne) {
    auto& icon = RectTransform::create("PhoneIcon", canvas);
    icon.setAnchoredPosition({-380.0f, -800.0f});
    auto& close = RectTransform::create("Close", canvas);
    auto& panel = RectTransform::create("Phone", canvas);
    auto& phone = panel.gameObject().addComponent<ShowPhoneFromIcon>(&icon, &close);
    int told = 0;
    phone._onComplete.bind([&] { ++told; });
    // Adds 100 where the other hook adds 1, so a single number shows which of them was called. The
    // 1 expected at the end means one arrival and no word about hiding.
    phone._onHideComplete.bind([&] { told += 100; });
    // The icon's place is taken on the phone's first frame, so this has to run before showPhone.
    // The stored point lies 50 above the icon: -800 becomes -750.
    frames(1); // its first frame finds the icon
    EXPECT_EQ(phone._originalPosition, glm::vec3(-380.0f, -750.0f, 0.0f));

    phone.showPhone();
    EXPECT_EQ(panel.localScale(), glm::vec3(0.0f));
    EXPECT_EQ(close.localScale(), glm::vec3(0.0f));
    // The two movements end at different times. At 0.3 seconds the scale is done, but the position
    // is not checked until 0.55.
    seconds(0.3);
    EXPECT_EQ(panel.localScale(), glm::vec3(1.0f)) << "the scale takes 0.25 s";
    seconds(0.25);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, 197.7f));
    EXPECT_EQ(told, 1);

    phone.hidePhone();
    seconds(0.6);
    EXPECT_EQ(panel.localScale(), glm::vec3(0.0f));
    // The phone shrinks back to the stored point beside the icon, not to the icon's own -800.
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(-380.0f, -750.0f));
    EXPECT_EQ(told, 1) << "hiding from the icon tells no hook";
}

TEST_F(PhoneFixture, theBubblesFollowTheirStateAndSendingSwoopsWithNoListener) {
    std::string error;
    // The bubbles drive the animator through one integer, so a controller with that parameter and
    // a single empty state is enough here.
    auto controller = AnimatorController::parse(R"({
        "parameters": [{ "name": "BubbleState", "type": "int" }],
        "clips": { "Any": {} },
        "states": [{ "name": "S", "clip": "Any" }] })", "bubbles.json", error);
    ASSERT_TRUE(controller) << error;
    auto& chat = RectTransform::create("Chat", canvas);
    // Switched off before its components are added, so that the activation further down is the one
    // being tested.
    chat.gameObject().setActive(false);
    auto& animator = chat.gameObject().addComponent<Animator>(controller);
    Image& send = box(*canvas, "Send", {0, -600}, {200, 120});
    send.gameObject().addComponent<ButtonShowAndHide>();
    auto& bubbles = chat.gameObject().addComponent<MessageBubbleAnimation>(&send.rectTransform());
    const int state = Animator::stringToHash("BubbleState");
    EXPECT_EQ(bubbles.BUBBLE_STATE_HASH, state);

    chat.gameObject().setActive(true);
    EXPECT_EQ(send.transform().localScale(), glm::vec3(0.0f));
    // Calls the four methods through member pointers and compares the number each one sets. Hiding
    // comes last, so its 0 is a change from 3 and not a value left from the start.
    for (auto [call, expected] : {std::pair{&MessageBubbleAnimation::showMessage, 1},
                                  {&MessageBubbleAnimation::showAnswer, 2},
                                  {&MessageBubbleAnimation::keepMessagesShown, 3},
                                  {&MessageBubbleAnimation::forceHideMessage, 0}}) {
        (bubbles.*call)();
        EXPECT_EQ(animator.getInteger(state), expected);
    }
    // Leaves the state at 2 and the button grown, so the reset after switching the chat off and on
    // has something to undo.
    bubbles.showAnswer();
    bubbles.enableSendButton();
    // 13 frames, about 0.22 seconds, is enough for the button to reach full size and take taps.
    frames(13);
    EXPECT_EQ(send.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(send.raycastTarget());

    chat.gameObject().setActive(false);
    chat.gameObject().setActive(true);
    EXPECT_EQ(animator.getInteger(state), 0) << "hidden again whenever activated";
    EXPECT_EQ(send.transform().localScale(), glm::vec3(0.0f));

    // Nothing is bound to the end of sending, and the sound must still play exactly once.
    bubbles.onSendComplete();
    EXPECT_EQ(SoundEventPlayer::playCount("Swoop"), 1);
}

// Adds a send button and a closing animation to the order. The tutorial is not made here, because
// the tests need to set the saved key or the game state first.
struct TutorialFixture : PhoneFixture {
    Button* sendButton = nullptr;
    std::shared_ptr<AnimatorController> closing;
    TutorialFixture() {
        sendButton = &box(*canvas, "Send", {0, -600}, {200, 120}).gameObject().addComponent<Button>();
        std::string error;
        // The trigger moves the animator from Idle to Closing, and the event at 0.3 seconds, the
        // clip's last moment, calls the method that removes the tutorial. The event's name must
        // match the receiver registered below letter for letter.
        closing = AnimatorController::parse(R"({
            "parameters": [{ "name": "Dest", "type": "trigger" }],
            "clips": { "Idle": {}, "Close": { "duration": 0.3, "events": [{ "time": 0.3, "method": "destrySelf" }] } },
            "states": [{ "name": "Idle", "clip": "Idle" }, { "name": "Closing", "clip": "Close" }],
            "transitions": [{ "from": "Idle", "to": "Closing", "conditions": [{ "parameter": "Dest" }] }] })",
                                            "tutorial.json", error);
        // EXPECT and not ASSERT, since GoogleTest's fatal checks cannot be used in a constructor.
        EXPECT_TRUE(closing) << error;
    }
    OrderTutorial& makeTutorial() {
        auto& object = RectTransform::create("Tutorial", canvas).gameObject();
        auto& tutorial = object.addComponent<OrderTutorial>(sendButton);
        // The receiver keeps a reference to the tutorial. Both components sit on the same object
        // and go when it is destroyed.
        object.addComponent<Animator>(closing).setEventReceiver("destrySelf", [&tutorial] { tutorial.destrySelf(); });
        return tutorial;
    }
};

TEST_F(TutorialFixture, theFirstRunShowsItInOrderAndItsCloseSavesTheKeyAndRemovesIt) {
    manager().gameState.setValue(GameState::ORDER);
    OrderTutorial& tutorial = makeTutorial();
    // Turns null once the tutorial is destroyed, which lets the test ask about it afterwards
    // without touching the old reference.
    Ref<OrderTutorial> alive(tutorial);
    frames(1);
    EXPECT_TRUE(tutorial.gameObject().activeSelf());
    manager().gameState.setValue(GameState::TITLE);
    EXPECT_FALSE(tutorial.gameObject().activeSelf());
    manager().gameState.setValue(GameState::ORDER);
    EXPECT_TRUE(tutorial.gameObject().activeSelf());

    // The send button closes the tutorial once destruction has been enabled, so this comes before
    // the click.
    tutorial.enableDestruction();
    sendButton->click();
    // 10 frames are about 0.17 seconds, short of the event at 0.3. The 12 that follow make 22,
    // about 0.37, and by then the event has removed the tutorial and saved the key.
    frames(10);
    EXPECT_TRUE(alive.get()) << "the closing animation plays first";
    EXPECT_FALSE(Prefs::hasKey("ORDER"));
    frames(12);
    EXPECT_FALSE(alive.get());
    EXPECT_EQ(Prefs::getInt("ORDER"), 1);
    // The click must not reach the tutorial that was just destroyed.
    sendButton->click(); // the button outlives it
    frames(1);
}

TEST_F(TutorialFixture, onceClosedItIsRemovedBeforeItsFirstFrameAndNeverHearsTheState) {
    // The saved key must be there before the tutorial is made, because that is what has it removed
    // at its first frame.
    Prefs::setInt("ORDER", 1);
    manager().gameState.setValue(GameState::TITLE);
    OrderTutorial& tutorial = makeTutorial();
    Ref<OrderTutorial> alive(tutorial);
    frames(1);
    EXPECT_FALSE(alive.get());
    EXPECT_EQ(GameObject::find("Tutorial"), nullptr);
    manager().gameState.setValue(GameState::ORDER); // nothing subscribed, nothing to wake
}

TEST_F(PhoneFixture, theOkButtonPopsInOnceAfterTheLastPourAndTakesNoTapBeforeItsPopIn) {
    Image& ok = box(*canvas, "Ok", {0, -500}, {300, 140});
    ok.gameObject().setActive(false);
    auto& activator = ok.gameObject().addComponent<OkButtonActivator>();
    int hidden = 0, poppedIn = 0;
    activator._onHideComplete.bind([&] { ++hidden; });
    // Counted apart from hiding, so the test can tell a finished pop-in from a finished hide.
    activator._onPopIn.bind([&] { ++poppedIn; });

    ok.gameObject().setActive(true); // as the scene wakes it
    ok.gameObject().setActive(false);
    // Has to come before the turns are played; from here on the button waits for the last of them.
    activator.enableActivator();
    EXPECT_FALSE(ok.gameObject().activeSelf());
    manager().proceedStep();
    EXPECT_FALSE(ok.gameObject().activeSelf()) << "one of two turns";
    manager().proceedStep();
    EXPECT_TRUE(ok.gameObject().activeSelf());
    EXPECT_EQ(ok.transform().localScale(), glm::vec3(0.0f));
    // The waits add up to 1.4, 1.5 and 1.75 seconds. The hook is still silent at 1.4, taps are
    // still refused at 1.5, and by 1.75 the button is at full size and can be tapped.
    seconds(1.4);
    EXPECT_EQ(poppedIn, 0) << "it waits before it grows";
    seconds(0.1);
    EXPECT_FALSE(ok.raycastTarget()) << "not before its pop-in";
    seconds(0.25);
    EXPECT_EQ(ok.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(ok.raycastTarget());
    EXPECT_EQ(poppedIn, 1);

    activator.hideSelf();
    // Taps are refused from the moment hiding starts, so a second tap cannot land while the button
    // shrinks.
    EXPECT_FALSE(ok.raycastTarget());
    seconds(0.25);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(ok.transform().localScale(), glm::vec3(0.0f));
    manager().proceedStep(); // beyond maxSteps: the button stays away
    // Longer than the 1.75 seconds a whole pop-in needs, so a second one would have shown by now.
    seconds(2.0);
    EXPECT_EQ(ok.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(poppedIn, 1);
}

TEST_F(PhoneFixture, anOrderWithNoTurnsPopsTheOkButtonInAfterItsDelay) {
    // With no turns the number of steps is already reached, and no later step will come to wake
    // the button. Enabling it has to start the pop-in by itself.
    stage->colorTurns.clear();
    Image& ok = box(*canvas, "Ok", {0, -500}, {300, 140});
    auto& activator = ok.gameObject().addComponent<OkButtonActivator>();
    activator.enableActivator();
    seconds(1.75);
    EXPECT_EQ(ok.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(ok.raycastTarget());
}

TEST_F(PhoneFixture, theTutorialFigureStaysForStagesZeroAndOneOnly) {
    for (auto [number, stays] : {std::pair{0, true}, {1, true}, {2, false}}) {
        // The number is set before the figure is asked, since its answer depends on the stage
        // being played.
        manager().stageNumber = number;
        auto& figure = GameObject::create("Dude").addComponent<MatchRatioDude>();
        Ref<MatchRatioDude> alive(figure);
        figure.destryWhenDone();
        // Removal is checked after a frame has passed, and through the Ref, because the figure
        // itself may be gone.
        frames(1);
        EXPECT_EQ(alive.get() != nullptr, stays) << "stage number " << number;
        // A figure that stayed is cleared away, and the frame after it lets the removal take
        // effect before the next one is made.
        if (alive.get()) GameObject::destroy(figure.gameObject());
        frames(1);
    }
}

} // namespace
