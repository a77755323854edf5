/*
 * Builds a demo of one stage's order: the entry function picks the stage, sets the game state to
 * ORDER, builds the order screen on a new canvas and leaves it with a component that plays it.
 * That component's start() fills the screen and brings the phone in, then routines supply the taps
 * of a headless run and reveal the ending card once the answer is sent. The ending half exists
 * only when its setting is on, and a null `ending` pointer is how the component knows it is off.
 * The stage number and VIP flag have to be settled before the screen is filled, because filling
 * reads the current stage's record.
 */
#include "scene/OrderDemoScene.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiTweens.h"
#include "painting/PaintableObjectLoader.h"
#include "scene/EndingScreen.h"
#include "scene/OrderScreen.h"
#include "scene/ScreenBackdrop.h"
#include "scene/UiPalette.h"
#include "screens/MessageBubbleAnimation.h"
#include "screens/ProgressFiller.h"
#include "screens/ShowPhoneFromSide.h"

using namespace engine;
using namespace palette;

namespace {


// Stands in for the lootbox screen: a box and a bar that fills when the ending hands over.
class DemoLootbox : public Component, public ProgressFiller {
public:
    Image* fill = nullptr;
    // The tween goes on from the amount the bar already shows: lootboxScreen() leaves it at 0.4,
    // so it grows from 0.4 to 0.6 over 0.8 seconds.
    void fillProgress() override { tweenFillAmount(*fill, 0.6f, 0.8f).setEase(Ease::OutCubic); }
};

RectTransform& lootboxScreen(RectTransform& canvas) {
    auto& root = RectTransform::create("LootboxScreen", &canvas);
    root.stretchToParent();
    Image& card = UiKit::panel(root, "Card", {820.0f, 760.0f}, Color::white(), 64, true);
    card.setRaycastTarget(false);
    UiKit::label(card.transform(), "Lootbox", 76.0f, INK, {700.0f, 100.0f}, true).rectTransform().setAnchoredPosition({0.0f, 260.0f});
    Image& box = UiKit::panel(card.transform(), "Box", {260.0f, 220.0f}, Color(0.98f, 0.62f, 0.20f, 1.0f), 36);
    box.addUnderlay({nullptr, Color(0.80f, 0.42f, 0.10f, 1.0f), {0.0f, -14.0f}, 0.0f});
    box.rectTransform().setAnchoredPosition({0.0f, 40.0f});
    Image& lid = UiKit::panel(box.transform(), "Lid", {290.0f, 70.0f}, Color(1.0f, 0.78f, 0.30f, 1.0f), 28);
    lid.rectTransform().setAnchoredPosition({0.0f, 110.0f});
    Image& fill = UiKit::fillBar(card.transform(), "Progress", {600.0f, 64.0f}, Color(0.90f, 0.91f, 0.96f, 1.0f),
                                 Color(0.16f, 0.78f, 0.46f, 1.0f));
    fill.setFillAmount(0.4f);
    // Moves the fill's parent rather than the fill itself, so the two keep their places relative
    // to each other.
    fill.transform().parent()->setLocalPosition({0.0f, -200.0f, 0.0f});
    auto& stand = root.gameObject().addComponent<DemoLootbox>();
    // fillProgress() dereferences this pointer, so it is set before the root is handed out.
    stand.fill = &fill;
    return root;
}

// The ending screen's card: the order done, with the customer's thanks.
RectTransform& endingScreen(RectTransform& canvas, Image*& badge) {
    auto& root = RectTransform::create("EndingScreen", &canvas);
    root.stretchToParent();
    Image& card = UiKit::panel(root, "Card", {820.0f, 620.0f}, Color::white(), 64, true);
    card.setRaycastTarget(false);
    card.rectTransform().setAnchoredPosition({0.0f, 120.0f});
    UiKit::label(card.transform(), "Order complete!", 76.0f, INK, {760.0f, 100.0f}, true).rectTransform().setAnchoredPosition({0.0f, 200.0f});
    const PaintableObject& record = GameManager::Instance().currentPaintableObject();
    UiKit::label(card.transform(), record.customerName + " loves it. Thank you!", 48.0f, Color(0.45f, 0.46f, 0.56f, 1.0f),
                 {740.0f, 80.0f}).rectTransform().setAnchoredPosition({0.0f, 90.0f});
    // Handed back through the reference parameter because EndingScreen::build() needs it too. The
    // stars are its children, so they follow when it moves or scales.
    badge = &UiKit::panel(card.transform(), "Stars", {420.0f, 140.0f}, Color(1.0f, 0.96f, 0.86f, 1.0f), 70);
    badge->rectTransform().setAnchoredPosition({0.0f, -100.0f});
    for (int i = 0; i < 3; ++i) {
        auto& star = RectTransform::create("Star", &badge->transform());
        star.setSizeDelta({104.0f, 104.0f});
        // Subtracting one centres the row: i = 0, 1, 2 gives x = -124, 0, 124, and stars 104 wide
        // leave gaps of 20.
        star.setAnchoredPosition({(static_cast<float>(i) - 1.0f) * 124.0f, 0.0f});
        auto& image = star.gameObject().addComponent<Image>();
        image.setSprite(UiSprites::star(104));
        image.setColor(Color(1.0f, 0.76f, 0.15f, 1.0f));
    }
    // Stays hidden until showEnding() switches it on, after the answer has been sent.
    root.gameObject().setActive(false);
    return root;
}

// Plays the order, and the ending when asked: taps the way a finger would when headless.
class OrderDemo : public Component {
public:
    OrderScreen order;
    // Null when the demo stops at the order. It is set together with `prompt`, which showEnding()
    // uses without asking again.
    RectTransform* ending = nullptr;
    TapToContinueOnEnding* prompt = nullptr;
    bool headless = false;

protected:
    // Relies on running after buildOrderDemoScene() has filled the fields, which happens once
    // addComponent() has returned.
    void start() override {
        order.enter();
        if (ending) order.bubbles->_onSendComplete.bind([this] { startRoutine(*this, showEnding()); });
        if (headless) startRoutine(*this, tapSendWhenReady());
    }

private:
    // A finger down one frame and up the next, as a quick tap comes from the window.
    static Routine tapAt(glm::vec2 point) {
        Input::handlePointerEvent({PointerEvent::Kind::Down, 0, point});
        co_await nextFrame();
        Input::handlePointerEvent({PointerEvent::Kind::Up, 0, point});
    }
    Routine tapSendWhenReady() {
        // Popped in and taking taps (it takes them from the start, at scale 0, until it pops).
        Image* face = order.sendButton->gameObject().getComponent<Image>();
        auto ready = [face] { return face->raycastTarget() && face->transform().localScale().x == 1.0f; };
        co_await waitUntil(ready);
        co_await waitSeconds(0.6); // a player reads the order first
        // The centre is taken only now, after the waits, because the button rides on the phone and
        // its place on the screen changes while the phone slides in.
        co_await tapAt(RectSpace::screenBounds(static_cast<RectTransform&>(order.sendButton->transform())).center());
    }
    Routine showEnding() {
        co_await waitSeconds(0.6);
        ending->gameObject().setActive(true);
        prompt->showTapToContinue();
        // With a player at the window the routine ends here and the player's own tap moves things
        // on; only a headless run has to make that tap itself.
        if (!headless) co_return;
        co_await waitSeconds(1.8);
        co_await tapAt({Screen::size().x * 0.5f, Screen::size().y * 0.5f});
    }
};

} // namespace

void buildOrderDemoScene(SceneContext& context) {
    context.screenshot = saveWindowScreenshot;
    GameManager& manager = GameManager::Instance();
    int stage = Settings::global().getInt("demo.stage", -1);
    // Any negative setting falls back to the saved stage, not just -1.
    if (stage < 0) stage = manager.stageNumber; // the saved stage
    // Wraps the number into 0 to stageCount() - 1. In C++ the remainder of a negative number is
    // negative or zero, hence the added count and second remainder: with 5 stages, 7 gives 2 and a
    // saved -1 gives 4. The count must not be zero. This comes before the VIP flag is written, as
    // that goes into the current stage's record.
    manager.stageNumber = ((stage % manager.stageCount()) + manager.stageCount()) % manager.stageCount();
    // Stands in for the stage set-up, which decides the VIP order before the phone shows it.
    manager.currentPaintableObject().isVIP = PaintableObjectLoader::isVipStage(manager.stageNumber);
    manager.gameState.setValue(GameState::ORDER); // the demo plays that state
    RectTransform& canvas = UiKit::canvas("OrderCanvas");
    addScreenBackdrop(canvas);
    auto& demo = canvas.gameObject().addComponent<OrderDemo>();
    demo.order = OrderScreen::build(canvas);
    demo.headless = context.headless;
    if (Settings::global().getBool("demo.ending", false)) {
        Image* badge = nullptr;
        demo.ending = &endingScreen(canvas, badge);
        RectTransform& lootbox = lootboxScreen(canvas);
        // endingScreen() has filled `badge` by this point, so the list holds the real panel.
        demo.prompt = EndingScreen::build({demo.ending, &lootbox, nullptr, nullptr, {badge}}).prompt;
    }
}
