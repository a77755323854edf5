/*
 * Lays out a portrait sheet of sample widgets from top to bottom, each block built by its own
 * function at fixed offsets from the canvas centre or, for the top bar, from its top edge. The
 * texts and amounts are fixed samples, not game data. The loading cover is built last; a headless
 * run starts its fade at once and freezes it halfway, while a windowed run leaves it to the PLAY
 * button.
 */
#include "scene/UiGalleryScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSprites.h"
#include "scene/UiPalette.h"
#include "screens/LoadingCover.h"

using namespace engine;
using namespace palette;

namespace {


// Holds the cover half faded in (headless), so the picture shows the cover over the screen.
class HoldCoverHalfway : public Component {
protected:
    // Waits for the cover to exist and its fade to reach 0.5. A frame may overshoot, say to 0.57,
    // so both alphas are set back to exactly 0.5 and the picture does not depend on frame timing.
    // The tweens have to be killed first, or they would write over these values on the next frame.
    // Disabling itself ends the check once the cover is held.
    void lateUpdate() override {
        LoadingCover* cover = LoadingCover::instance();
        if (!cover || !cover->coverImage() || cover->coverImage()->alpha() < 0.5f) return;
        Tween::killAll(*cover->coverImage());
        Tween::killAll(*cover->loadingLabel());
        cover->coverImage()->setAlpha(0.5f);
        cover->loadingLabel()->setAlpha(0.5f);
        setEnabled(false);
    }
};

// Runs the cover through once: show it, wait for the callback that reports it shown, hold it for a
// second, then hide it. The flag lives in the coroutine's frame, so the callback's reference to it
// stays good across the waits.
Routine coverRoundTrip() {
    bool shown = false;
    LoadingCover::showLoading([&shown] { shown = true; });
    co_await waitUntil([&shown] { return shown; });
    co_await waitSeconds(1.0);
    LoadingCover::hideLoading();
}

void background(RectTransform& canvas) {
    // The zero size is a placeholder, since stretching to the parent sets the real one. The blue
    // fade is laid over this warm base, which shows through where the fade is transparent.
    Image& base = UiKit::panel(canvas, "Background", {0, 0}, Color(1.0f, 0.80f, 0.72f, 1.0f), 0);
    base.rectTransform().stretchToParent();
    RectTransform& sky = RectTransform::create("Sky", &canvas);
    sky.stretchToParent();
    auto& fade = sky.gameObject().addComponent<Image>();
    fade.setSprite(UiSprites::verticalFade());
    fade.setColor(Color(0.50f, 0.58f, 1.0f, 1.0f));
    fade.setRaycastTarget(false);
    base.setRaycastTarget(false);
}

void topBar(RectTransform& canvas) {
    RectTransform& bar = RectTransform::create("TopBar", &canvas);
    // Anchored along the whole top edge with its pivot on top: a width delta of 0 means the full
    // canvas width, and the bar hangs 40 units below the edge, 160 units tall.
    bar.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.setPivot({0.5f, 1.0f});
    bar.setSizeDelta({0.0f, 160.0f});
    bar.setAnchoredPosition({0.0f, -40.0f});

    Image& coins = UiKit::panel(bar, "Coins", {330.0f, 104.0f}, Color(1.0f, 1.0f, 1.0f, 0.92f), 52, true);
    coins.rectTransform().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // The margin of 60 plus half of the pill's 330 width, as the position is that of its centre.
    // The stage pill mirrors this on the right with half of 290.
    coins.rectTransform().setAnchoredPosition({60.0f + 165.0f, 0.0f});
    Image& coin = UiKit::panel(coins.transform(), "Coin", {80.0f, 80.0f}, GOLD, 40);
    // Puts the coin's left edge at -153 against the pill's -165, a gap of 12, which equals the gap
    // above and below: (104 - 80) / 2.
    coin.rectTransform().setAnchoredPosition({-113.0f, 0.0f});
    Image& inner = UiKit::panel(coin.transform(), "Inner", {50.0f, 50.0f}, Color(1.0f, 0.88f, 0.45f, 1.0f), 25);
    inner.setRaycastTarget(false);
    Text& amount = UiKit::label(coins.transform(), "1,250", 54.0f, INK, {200.0f, 90.0f}, true, TextAnchor::MiddleLeft);
    amount.rectTransform().setAnchoredPosition({35.0f, 0.0f});

    Image& stage = UiKit::panel(bar, "Stage", {290.0f, 104.0f}, Color(0.20f, 0.22f, 0.36f, 0.35f), 52);
    stage.rectTransform().setAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    stage.rectTransform().setAnchoredPosition({-60.0f - 145.0f, 0.0f});
    UiKit::label(stage.transform(), "STAGE 7", 46.0f, Color::white(), {290.0f, 104.0f}, true);
}

void title(RectTransform& canvas) {
    Text& t = UiKit::label(canvas, "Pourtide", 120.0f, Color::white(), {1000.0f, 150.0f}, true);
    t.rectTransform().setAnchoredPosition({0.0f, 702.0f});
    t.setShadow(Color(0.18f, 0.16f, 0.45f, 0.35f), {0.0f, -8.0f});
    Text& sub = UiKit::label(canvas, "dip, swirl, delight", 44.0f, Color(1.0f, 1.0f, 1.0f, 0.85f), {1000.0f, 70.0f});
    sub.rectTransform().setAnchoredPosition({0.0f, 600.0f});
}

void settingsCard(RectTransform& canvas) {
    Image& card = UiKit::panel(canvas, "SettingsCard", {920.0f, 440.0f}, Color::white(), 56, true);
    card.rectTransform().setAnchoredPosition({0.0f, 325.0f});
    Text& heading = UiKit::label(card.transform(), "Settings", 68.0f, INK, {800.0f, 100.0f}, true);
    heading.rectTransform().setAnchoredPosition({0.0f, 150.0f});

    // Builds one line of the card. The label is 500 wide and centred at -140, so its text starts
    // at -390, level with the left end of the 780 wide divider. The switch gets its starting
    // position without notifying listeners.
    auto row = [&](const char* name, float y, bool on) {
        Text& l = UiKit::label(card.transform(), name, 50.0f, INK, {500.0f, 100.0f}, false, TextAnchor::MiddleLeft);
        l.rectTransform().setAnchoredPosition({-140.0f, y});
        Toggle& t = UiKit::toggleSwitch(card.transform(), std::string(name) + "Switch", GREEN, OFF);
        t.setIsOnWithoutNotify(on);
        static_cast<RectTransform&>(t.transform()).setAnchoredPosition({310.0f, y});
    };
    row("Sound", 45.0f, true);
    row("Vibration", -65.0f, false);
    RectTransform& divider = RectTransform::create("Divider", &card.transform());
    divider.setSizeDelta({780.0f, 4.0f});
    // Midway between the rows at 45 and -65.
    divider.setAnchoredPosition({0.0f, -10.0f});
    auto& line = divider.gameObject().addComponent<Image>();
    line.setColor(Color(0.20f, 0.22f, 0.36f, 0.08f));
    line.setRaycastTarget(false);
    Text& credits = UiKit::label(card.transform(), "Credits", 40.0f, PURPLE, {300.0f, 70.0f}, true);
    credits.rectTransform().setAnchoredPosition({0.0f, -165.0f});
}

void progress(RectTransform& canvas) {
    Text& l = UiKit::label(canvas, "Next lootbox", 46.0f, Color::white(), {600.0f, 70.0f}, true, TextAnchor::MiddleLeft);
    // The caption's left edge is -130 - 300 = -430 and the percentage's right edge is 280 + 150 =
    // 430, which are the two ends of the 860 wide bar below.
    l.rectTransform().setAnchoredPosition({-130.0f, -120.0f});
    l.setShadow(Color(0.3f, 0.2f, 0.4f, 0.25f), {0.0f, -4.0f});
    Text& pct = UiKit::label(canvas, "60%", 46.0f, Color::white(), {300.0f, 70.0f}, true, TextAnchor::MiddleRight);
    pct.rectTransform().setAnchoredPosition({280.0f, -120.0f});
    pct.setShadow(Color(0.3f, 0.2f, 0.4f, 0.25f), {0.0f, -4.0f});
    Image& fill = UiKit::fillBar(canvas, "LootboxBar", {860.0f, 64.0f}, Color(1.0f, 1.0f, 1.0f, 0.55f), ORANGE);
    // fillBar returns the inner fill, so the whole bar is moved through the fill's parent; moving
    // the fill itself would shift it out of its track.
    static_cast<RectTransform&>(*fill.transform().parent()).setAnchoredPosition({0.0f, -190.0f});
    fill.setFillAmount(0.6f);

    // Fans three stars around the middle one, which is larger and 10 units higher. For i = 0, 1, 2
    // the x offsets are -170, 0, 170 and the turns 10, 0, -10 degrees. The first two are gold, the
    // last a faint white for one not yet earned.
    for (int i = 0; i < 3; ++i) {
        RectTransform& star = RectTransform::create("Star", &canvas);
        star.setSizeDelta(i == 1 ? glm::vec2(150.0f) : glm::vec2(125.0f));
        star.setAnchoredPosition({(i - 1) * 170.0f, i == 1 ? -330.0f : -340.0f});
        star.setLocalEulerAngles({0.0f, 0.0f, (1 - i) * 10.0f});
        auto& img = star.gameObject().addComponent<Image>();
        img.setSprite(UiSprites::star(170));
        img.setColor(i < 2 ? GOLD : Color(1.0f, 1.0f, 1.0f, 0.45f));
        img.setRaycastTarget(false);
    }
}

void typeCard(RectTransform& canvas) {
    Image& card = UiKit::panel(canvas, "TypeCard", {920.0f, 230.0f}, Color(1.0f, 1.0f, 1.0f, 0.9f), 44, true);
    card.rectTransform().setAnchoredPosition({0.0f, -548.0f});
    Text& h = UiKit::label(card.transform(), "Order no. 42", 60.0f, INK, {820.0f, 80.0f}, true, TextAnchor::MiddleLeft);
    h.rectTransform().setAnchoredPosition({0.0f, 58.0f});
    Text& body = UiKit::label(card.transform(), "Pour the colours one after another, then stir and dip the mug.", 38.0f,
                              SOFT_INK, {820.0f, 110.0f}, false, TextAnchor::UpperLeft);
    body.rectTransform().setAnchoredPosition({0.0f, -40.0f});
    // Shares the heading's line: both boxes are 820 wide, but the heading is aligned left and this
    // caption right, so a longer text in either could run into the other.
    Text& small = UiKit::label(card.transform(), "30 pt caption", 30.0f, PURPLE, {820.0f, 40.0f}, true, TextAnchor::MiddleRight);
    small.rectTransform().setAnchoredPosition({0.0f, 62.0f});
}

void buttons(RectTransform& canvas, bool headless) {
    Button& play = UiKit::button(canvas, "PlayButton", "PLAY", {620.0f, 150.0f}, GREEN);
    static_cast<RectTransform&>(play.transform()).setAnchoredPosition({0.0f, -770.0f});
    // Headless the button gets no listener, so a round trip cannot disturb the cover that is held
    // for the picture.
    if (!headless) play.onClick().addListener([] { MainThread::run(coverRoundTrip()); });
    Text& no = UiKit::label(canvas, "No thanks.", 38.0f, Color(1.0f, 1.0f, 1.0f, 0.9f), {400.0f, 60.0f});
    no.rectTransform().setAnchoredPosition({0.0f, -900.0f});
}

} // namespace

// The blocks go in from back to front, the background first, since later siblings are drawn over
// earlier ones. The cover has to be built before showLoading() is called on it.
void buildUiGalleryScene(SceneContext& context) {
    context.screenshot = saveWindowScreenshot;
    RectTransform& canvas = UiKit::canvas("GalleryCanvas");
    background(canvas);
    topBar(canvas);
    title(canvas);
    settingsCard(canvas);
    progress(canvas);
    typeCard(canvas);
    buttons(canvas, context.headless);

    LoadingCover::build();
    if (context.headless) {
        // The empty callback means that nothing waits for the cover to be shown; HoldCoverHalfway
        // watches the alpha instead.
        LoadingCover::showLoading({});
        canvas.gameObject().addComponent<HoldCoverHalfway>();
    }
}
