// The game scene: every object of play, built in the order the first frame needs them, one
// section of this file for each part:
//   the tank            the pour (tank, its displays, stick, touch), its scoring, the dipped object
//   the play canvas     the order phone, the first stages' pour hint and OK
//   the results canvas  the result card, the ending's prompt, the lootbox
//   the title canvas    the title, its settings sheet, the tank shop
//   the player          the stage report and, with --bot, the bot
// Each screen follows the game state through hooks (scene/StateHooks.h) on an object of its own
// canvas: TITLE → ORDER → INGAME → EVLAUATE → RESULTS → (stage advance) TITLE; BARREL from the title.
#include "scene/GameScene.h"

#include "core/OnGameStateChange.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "economy/CloseBarrelCanvas.h"
#include "economy/CoinEarned.h"
#include "economy/LootboxProgress.h"
#include "painting/ColorFillUIManager.h"
#include "painting/EvaluateResult.h"
#include "painting/FillChecker.h"
#include "painting/PaintableObjectLoader.h"
#include "scene/AddThirdParties.h"
#include "scene/GameBot.h"
#include "scene/StageReport.h"
#include "scene/EndingScreen.h"
#include "scene/LootboxScreen.h"
#include "scene/OrderScreen.h"
#include "scene/PaintableRig.h"
#include "scene/PourHint.h"
#include "scene/PourSetup.h"
#include "scene/ResultsScreen.h"
#include "scene/SettingsPanel.h"
#include "scene/StateHooks.h"
#include "scene/TankContent.h"
#include "scene/TankShopScreen.h"
#include "scene/TitleScreen.h"
#include "screens/LoadingCover.h"
#include "screens/MessageBubbleAnimation.h"
#include "screens/OkButtonActivator.h"
#include "screens/StageNumberSetter.h"
#include "screens/TopPanelTweener.h"
#include "settings/ButtonSoundAttatcher.h"
#include "settings/ShowSetting.h"

#include <algorithm>

using namespace engine;

namespace {

// Draw order of the game's canvases, back to front: the pour's displays over the tank, the order
// phone and OK, the results with the ending and the lootbox, the title with its settings sheet.
enum CanvasOrder { HUD_CANVAS = 0, PLAY_CANVAS = 1, RESULTS_CANVAS = 2, TITLE_CANVAS = 3 };
constexpr float ENDING_PROMPT_Y = 900.0f; // reference units above the bottom edge
constexpr float OK_BUTTON_Y = 330.0f;     // the turn dock's row

// ---- the tank: the pour, its scoring, the object dipped into it

// The tank's scene hooks: a fresh liquid for every stage's title, the solver running from the
// first pour on.
void wireTank(const TankRig& rig) {
    FluidSimulation* sim = rig.simulation;
    auto& hooks = GameObject::create("TankStateHooks", &rig.tank->transform());
    onState(hooks, GameState::TITLE)._onGameStateMatch.bind([sim] { sim->resetRenderTextures(); });
    onState(hooks, GameState::INGAME)._onGameStateMatch.bind([sim] { sim->startSimulation(); });
}

struct TankScene {
    PourSetup pour;
    EvaluateResult* evaluator = nullptr;
    PaintableRig object;

    const TankRig& rig() const { return pour.tank; }
};

TankScene buildTankScene() {
    TankScene scene{buildPourSetup(UiKit::canvas("HudCanvas", HUD_CANVAS))};
    wireTank(scene.rig());
    scene.evaluator = &addEvaluator(scene.pour);
    scene.rig().tank->setActive(true); // first: the object finds the solver and the evaluator when it wakes
    scene.object = buildPaintableRig(scene.rig());
    wirePaintableHooks(scene.object);
    return scene;
}

// ---- the play canvas: the order phone and OK

// ORDER: the phone is filled from the stage set-up and comes in; the sent answer starts the pour.
void wireOrder(const OrderScreen& order, GameObject& hooks) {
    // The pour's order card and the title say the stage; the phone's own line would sit over the card.
    order.stageNumber->gameObject().setActive(false);
    onState(hooks, GameState::ORDER)._onGameStateMatch.bind([order] { order.enter(); });
    order.bubbles->_onSendComplete.bind(changeStateTo(hooks, GameState::INGAME));
}

// The OK button pops in once the last colour is poured, on the row of the turn dock, which slides
// away for it: there it stands clear of the banner advert at the foot. Its tap dips the object.
Button& buildOkButton(RectTransform& canvas, GameObject& hooks, TopPanelTweener& turnDock) {
    Button& ok = UiKit::button(canvas, "OkButton", "OK", {340.0f, 150.0f}, Color(0.16f, 0.78f, 0.46f, 1.0f));
    RectTransform& rt = static_cast<RectTransform&>(ok.transform());
    rt.setAnchorMin({0.5f, 0.0f});
    rt.setAnchorMax({0.5f, 0.0f});
    rt.setAnchoredPosition({0.0f, OK_BUTTON_Y});
    auto& activator = ok.gameObject().addComponent<OkButtonActivator>();
    activator._onPopIn.bind([&turnDock] { turnDock.hideTweener(); });
    ok.onClick().bind([&activator] { activator.hideSelf(); });
    activator._onHideComplete.bind(changeStateTo(hooks, GameState::EVLAUATE));
    onState(hooks, GameState::INGAME)._onGameStateMatch.bind([&activator] { activator.enableActivator(); });
    ok.transform().setLocalScale(glm::vec3(0.0f)); // out of sight until it pops in
    return ok;
}

struct PlayScreens {
    RectTransform* canvas = nullptr;
    OrderScreen order;
    Button* ok = nullptr;
};

PlayScreens buildPlayScreens(const TankScene& tank) {
    RectTransform& canvas = UiKit::canvas("PlayCanvas", PLAY_CANVAS);
    auto& hooks = GameObject::create("PlayStateHooks", &canvas);
    const OrderScreen order = OrderScreen::build(canvas);
    wireOrder(order, hooks);
    PourHint::build(canvas); // under OK, over the tank
    Button& ok = buildOkButton(canvas, hooks, *tank.pour.hud.turnDock);
    return {&canvas, order, &ok};
}

// ---- the results canvas: the result card, the ending's prompt, the lootbox

// RESULTS: the finished evaluation turns the state and feeds the result screen; once its fill bar
// has counted, the ending's prompt leads to the lootbox.
void wireResults(EvaluateResult& evaluator, const ResultsScreen& results, const EndingScreen& ending, GameObject& hooks) {
    GameObject* screen = &results.root->gameObject();
    screen->setActive(false);
    OnGameStateChange& onResults = onState(hooks, GameState::RESULTS);
    onResults._onGameStateMatch.bind([screen] { screen->setActive(true); });
    onState(hooks, GameState::TITLE)._onGameStateMatch.bind([screen] { screen->setActive(false); });
    // The state first: the screen is up when the evaluation's record reaches it.
    auto toResults = changeStateTo(hooks, GameState::RESULTS);
    evaluator._onEvaluateComplete.bind([toResults](const Evaluation&) { toResults(); });
    results.bind(evaluator._onEvaluateComplete);
    TapToContinueOnEnding* prompt = ending.prompt;
    // Over the result card's top edge, clear of the checks and the reward inside it.
    static_cast<RectTransform&>(prompt->transform()).setAnchoredPosition({0.0f, ENDING_PROMPT_Y});
    results.fill->_onFillComplete.bind([prompt] { prompt->showTapToContinue(); });
}

struct ResultScreens {
    RectTransform* canvas = nullptr;
    LootboxScreen lootbox;
};

ResultScreens buildResultScreens(const TankScene& tank) {
    RectTransform& canvas = UiKit::canvas("ResultsCanvas", RESULTS_CANVAS);
    const ResultsScreen results = ResultsScreen::build(canvas);
    tank.object.loader->_coinEarned = results.reward;
    const LootboxScreen lootbox = LootboxScreen::build(canvas, *tank.pour.pour.stirrer);
    auto* lootboxRoot = static_cast<RectTransform*>(&lootbox.root->transform());
    const EndingScreen ending = EndingScreen::build({results.root, lootboxRoot, tank.object.object, nullptr, {}});
    auto& hooks = GameObject::create("ResultsStateHooks", &canvas);
    wireResults(*tank.evaluator, results, ending, hooks);
    // The visit ends with the next title: the bar is saved, a full one starts over.
    GameObject* lootboxScreen = lootbox.root;
    onState(hooks, GameState::TITLE)._onGameStateMatch.bind([lootboxScreen] { lootboxScreen->setActive(false); });
    return {&canvas, lootbox};
}

// ---- the title canvas: the title, its settings sheet, the tank shop

// The shop's manager equips the saved tank when it first wakes; it wakes on the scene's first
// frame, after the tank's surface has built itself, so the saved tank is there from the first stage.
class WakeTheShop : public Component {
public:
    explicit WakeTheShop(GameObject& shop) : shop_(&shop) {}

protected:
    void update() override {
        shop_->setActive(true);
        shop_->setActive(false);
        setEnabled(false);
    }

private:
    GameObject* shop_;
};

// BARREL: the title's shop button opens the tank shop; its close button goes back to the title.
void wireShop(const TankShopScreen& shop, Button& open, GameObject& hooks) {
    GameObject* root = shop.root;
    open.onClick().bind(changeStateTo(hooks, GameState::BARREL));
    onState(hooks, GameState::BARREL)._onGameStateMatch.bind([root] {
        root->getComponent<Canvas>()->setEnabled(true); // closing switched it off
        root->setActive(true);
    });
    shop.close->getComponent<Button>()->onClick().bind(changeStateTo(hooks, GameState::TITLE));
    hooks.addComponent<WakeTheShop>(*root);
}

RectTransform& buildTitleScreens(const TankRig& tank) {
    RectTransform& canvas = UiKit::canvas("TitleCanvas", TITLE_CANVAS);
    const TitleScreen title = TitleScreen::build(canvas);
    ShowSetting* sheet = SettingsPanel::build(canvas).panel; // after the title: drawn over it
    title.settingsButton->onClick().bind([sheet] { sheet->showSetting(); });
    // The shop's tank models live under their own holder; the rig's first body makes way for them.
    GameObject& tankModel = GameObject::create("TankModel");
    GameObject::destroy(*tank.body);
    const TankShopScreen shop = TankShopScreen::build(tankModel, *tank.tank->getComponent<MeshFilter>(), buildBarrels());
    wireShop(shop, *title.shopButton, GameObject::create("ShopStateHooks", &canvas));
    return canvas;
}

// ---- the player: the stage report (--report, --stages) and, with --bot, the bot

void addPlayer(const SceneContext& context, const TankScene& tank, const PlayScreens& play, const ResultScreens& results) {
    if (!context.bot && context.stageLimit <= 0 && context.reportPath.empty()) return;
    auto& player = GameObject::create("Bot");
    LootboxProgress* box = results.lootbox.progress;
    player.addComponent<StageReport>(StageReport::Sources{tank.evaluator, box, tank.pour.pour.stirrer}, context.reportPath,
                                     context.stageLimit);
    if (!context.bot) return;
    Text* wayOn = box->_noThankLabel;
    auto* lootboxRoot = static_cast<RectTransform*>(&results.lootbox.root->transform());
    const GameBotTargets targets{tank.rig().camera, play.order.sendButton, play.ok, lootboxRoot, wayOn, wayOn->getComponent<Button>(),
                                 results.lootbox.claim};
    player.addComponent<GameBot>(targets, std::clamp(Settings::global().getFloat("bot.skill", 1.0f), 0.0f, 1.0f));
}

} // namespace

void buildGameScene(SceneContext& context) {
    context.screenshot = saveWindowScreenshot;
    // The persistent objects first, in the order the first scene brings them up.
    LoadingCover::build();
    addThirdParties();

    const TankScene tank = buildTankScene();
    const PlayScreens play = buildPlayScreens(tank);
    const ResultScreens results = buildResultScreens(tank);
    RectTransform& title = buildTitleScreens(tank.rig());
    addPlayer(context, tank, play, results);
    // Every button of the game's screens clicks, through the sound switch.
    for (RectTransform* canvas : {play.canvas, results.canvas, &title}) canvas->gameObject().addComponent<ButtonSoundAttatcher>();
}
