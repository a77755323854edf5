/*
 * Builds the title screen's widgets under one root object and ties their visibility to the game
 * state. The widgets are made once; after that, entering or leaving TITLE just switches the root
 * on or off and arms or disarms the tap. The hooks that do this sit on a separate object beside
 * the root, and the returned struct holds pointers for the scene to bind its own actions to.
 */
#include "scene/TitleScreen.h"

#include "core/OnGameStateChange.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "scene/StateHooks.h"
#include "scene/UiPalette.h"
#include "scene/WalletPill.h"
#include "screens/StageNumberSetter.h"
#include "screens/TapToStart.h"
#include "settings/CPButton.h"

using namespace engine;
using namespace palette;

namespace {

constexpr Color CARD{1.0f, 1.0f, 1.0f, 0.92f};
constexpr float PULSE_SECONDS = 0.7f;

// The wallet at the top right.
Text& walletPill(RectTransform& root) {
    const WalletPill wallet = WalletPill::build(root, {330.0f, 110.0f}, CARD, true);
    RectTransform& rt = wallet.pill->rectTransform();
    rt.setAnchorMin({1.0f, 1.0f});
    rt.setAnchorMax({1.0f, 1.0f});
    // Offsets run from the top right corner to the pill's centre: 205 less half of the 330 width
    // leaves a margin of 40 units at the right edge.
    rt.setAnchoredPosition({-205.0f, -120.0f});
    return *wallet.amount;
}

} // namespace

TitleScreen TitleScreen::build(Transform& canvas) {
    TitleScreen title;
    auto& root = RectTransform::create("TitleScreen", &canvas);
    root.stretchToParent();
    title.root = &root;

    Text& name = UiKit::label(root, "Pourtide", 150.0f, Color::white(), {1000.0f, 200.0f}, true);
    name.rectTransform().setAnchoredPosition({0.0f, 640.0f});
    name.setShadow(Color(0.10f, 0.12f, 0.30f, 0.45f), {0.0f, -8.0f});
    Image& stagePill = UiKit::panel(root, "Stage", {360.0f, 96.0f}, CARD, 48, true);
    stagePill.rectTransform().setAnchoredPosition({0.0f, 490.0f});
    // The text is a placeholder; setStageNumber() is called on each entry to TITLE.
    Text& stage = UiKit::label(stagePill.transform(), "STAGE 1", 52.0f, INK, {340.0f, 90.0f}, true);
    stage.gameObject().addComponent<StageNumberSetter>();
    title.wallet = &walletPill(root);

    Text& tapPrompt = UiKit::label(root, "Tap the tank to start", 64.0f, Color::white(), {960.0f, 100.0f}, true);
    tapPrompt.setShadow(Color(0.10f, 0.12f, 0.30f, 0.45f), {0.0f, -5.0f});
    tapPrompt.rectTransform().setAnchoredPosition({0.0f, -470.0f});
    // Each leg takes 0.7 seconds, so growing to 1.08 and shrinking back makes a 1.4 second pulse.
    // The loop count of -1 repeats it without end.
    tweenScale(tapPrompt.transform(), glm::vec3(1.08f), PULSE_SECONDS).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);

    Button& gear = UiKit::button(root, "SettingsButton", "Settings", {300.0f, 110.0f}, Color(0.36f, 0.42f, 0.98f, 1.0f));
    RectTransform& gearRt = static_cast<RectTransform&>(gear.transform());
    gearRt.setAnchorMin({0.0f, 1.0f});
    gearRt.setAnchorMax({0.0f, 1.0f});
    // Mirrors the wallet: 190 less half of the 300 width gives the same margin of 40 units, here
    // at the left edge.
    gearRt.setAnchoredPosition({190.0f, -120.0f});
    title.settingsButton = &gear;
    Button& shop = UiKit::button(root, "ShopButton", "Tanks", {300.0f, 110.0f}, Color(0.98f, 0.58f, 0.20f, 1.0f));
    RectTransform& shopRt = static_cast<RectTransform&>(shop.transform());
    shopRt.setAnchorMin({0.0f, 0.0f});
    shopRt.setAnchorMax({0.0f, 0.0f});
    shopRt.setAnchoredPosition({190.0f, 300.0f});
    title.shopButton = &shop;

    // The cross-promotion film at the bottom right; it hides itself with no game to show.
    auto& promo = RectTransform::create("CPButton", &root);
    promo.setAnchorMin({1.0f, 0.0f});
    promo.setAnchorMax({1.0f, 0.0f});
    promo.setSizeDelta({260.0f, 260.0f});
    promo.setAnchoredPosition({-170.0f, 300.0f});
    // White with zero alpha, so no blank square shows where the film has nothing to draw.
    promo.gameObject().addComponent<Image>().setColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    promo.gameObject().addComponent<Button>();
    promo.gameObject().addComponent<VideoPlayer>();
    promo.gameObject().addComponent<CPButton>();

    // The tap and the screen follow the state from an object that stays active.
    auto& hooks = GameObject::create("TitleStateHooks", &canvas);
    auto& tap = hooks.addComponent<TapToStart>();
    title.tap = &tap;
    tap._onTap.bind(changeStateTo(hooks, GameState::ORDER));
    OnGameStateChange& onTitle = onState(hooks, GameState::TITLE);
    // The captured references name the scene's objects and not locals of build, so they stay good
    // after it returns, as long as those objects live. The root is activated first, then the stage
    // number is refreshed and the tap armed.
    onTitle._onGameStateMatch.bind([&root, &tap, &stage] {
        root.gameObject().setActive(true);
        stage.getComponent<StageNumberSetter>()->setStageNumber();
        tap.enableTapToStart();
    });
    // The reverse order of entering: the tap is disarmed before the screen disappears.
    onTitle._onGameStateNOTMatch.bind([&root, &tap] {
        tap.disableTapToStart();
        root.gameObject().setActive(false);
    });
    return title;
}
