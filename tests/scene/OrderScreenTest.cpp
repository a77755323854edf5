// The order screen as wired: the phone comes in, the chat runs from the record's texts, the send
// button pops in and a tap on it sends the answer and takes the phone away.
#include "painting/StageUiFixture.h"
#include "support/TempDir.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "scene/AnimationContent.h"
#include "scene/CustomerPortraits.h"
#include "scene/OrderScreen.h"
#include "screens/MessageBubbleAnimation.h"
#include "screens/ShowPhoneFromSide.h"

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Builds the order screen over one stage whose record holds the customer's name, picture and
// texts. Animations, portraits and the stage are in place, and the game is in the ORDER state,
// before OrderScreen::build runs. Clearing the sound history lets a test count plays from zero.
struct OrderScreenWiring : StageUiFixture {
    OrderScreen screen;
    PaintableObject* stage = nullptr;
    OrderScreenWiring() {
        Prefs::use(nullptr);
        SoundEventPlayer::clearHistory();
        std::string error;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(registerAnimations(std::string(POURTIDE_ASSETS_DIR) + "/anim", error)) << error;
        CustomerPortraits::registerAll();
        stage = &addStage({{RED, 1.0f}, {BLUE, 1.0f}}, {0, 1});
        stage->customerName = "Maya";
        stage->customerPicture = AssetRef<Texture2D>(std::string("customers/maya"));
        stage->customerGreeting = "Hi there!";
        stage->customerOrder = "Could you paint my mug red and blue?";
        playStage(0);
        manager().gameState.setValue(GameState::ORDER);
        screen = OrderScreen::build(*canvas);
    }
    // Rounding keeps a product that lands just below a whole number from losing a frame: 0.6 s is
    // 36 frames.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    // The point is worked out from the button's bounds at the time of the call, so ask for it only
    // once the phone has stopped moving.
    glm::vec2 sendPoint() const {
        return RectSpace::screenBounds(static_cast<RectTransform&>(screen.sendButton->transform())).center();
    }
    // The test below meets 1 while the message comes, 2 when the answer is offered and 3 after the
    // tap.
    int bubbleState() const {
        return screen.bubbles->gameObject().getComponent<Animator>()->getInteger(screen.bubbles->BUBBLE_STATE_HASH);
    }
};

TEST_F(OrderScreenWiring, theOrderArrivesAndATapOnSendSendsTheAnswerAndTakesThePhoneAway) {
    int sent = 0;
    screen.bubbles->_onSendComplete.bind([&] { ++sent; });
    screen.enter();
    EXPECT_EQ(screen.greeting->text(), "Hi there!");
    EXPECT_EQ(screen.order->text(), "Could you paint my mug red and blue?");
    seconds(0.6);
    EXPECT_EQ(static_cast<RectTransform&>(screen.phone->transform()).anchoredPosition().x, 0.0f);
    EXPECT_EQ(bubbleState(), 1);
    seconds(2.2);
    EXPECT_EQ(bubbleState(), 2) << "the message clip ends by showing the answer";
    seconds(0.5);
    // Casting first shows that nothing covers the button, so a failed tap afterwards points to its
    // wiring.
    Graphic* hit = UiRaycaster::raycast(sendPoint());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "Send");
    tap(sendPoint());
    EXPECT_EQ(bubbleState(), 3);
    seconds(1.2);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(SoundEventPlayer::playCount("Swoop"), 1);
    seconds(0.6);
    EXPECT_EQ(static_cast<RectTransform&>(screen.phone->transform()).anchoredPosition().x, ShowPhoneFromSide::HIDDEN_X);
}

TEST(AnimationContent, aBadControllerStopsTheLoadNamingItsFileAndField) {
    TempDir folder;
    std::ofstream(folder / "good.json") << R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "A"}]})";
    // This differs from the good file only in naming a clip that is not defined.
    std::ofstream(folder / "broken.json") << R"({"clips": {"A": {}}, "states": [{"name": "S", "clip": "Nope"}]})";
    std::string error;
    EXPECT_FALSE(registerAnimations(folder.path(), error));
    EXPECT_NE(error.find("broken.json: states[0].clip: expected the name of a clip"), std::string::npos) << error;
    // With the broken file gone the same folder loads, so that file alone caused the failure. The
    // good one is registered as "anim/" plus its name without the extension.
    std::filesystem::remove(folder / "broken.json");
    EXPECT_TRUE(registerAnimations(folder.path(), error)) << error;
    EXPECT_TRUE(Resources::load<AnimatorController>("anim/good"));
}

} // namespace
