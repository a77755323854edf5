#include "scene/ShopDemoScene.h"

#include "core/Coin.h"
#include "core/GameManager.h"
#include "core/PrefKey.h"
#include "economy/LootboxProgress.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/reactive/OwnedSubscription.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiKit.h"
#include "fluid/Stirrer.h"
#include "scene/AddThirdParties.h"
#include "scene/LootboxScreen.h"
#include "scene/StickContent.h"
#include "scene/TankContent.h"
#include "scene/TankRig.h"
#include "scene/TankShopScreen.h"
#include "screens/LoadingCover.h"

using namespace engine;

namespace {

constexpr double SLIDE_IN_SECONDS = 0.6; // the lootbox screen's entrance, before its bar fills

// The stage's end as the game plays it: the lootbox screen slides in and fills; when the player
// has left it and the next stage's title comes, the tank shop opens (state BARREL).
class ShopDemoFlow : public Component {
public:
    LootboxScreen lootbox;
    TankShopScreen shop;
    bool shopFirst = false;

protected:
    // After every start of the first frame: the tank's grid has built itself by then, so a saved
    // tank's own surface is not replaced.
    void update() override {
        if (!shopFirst || shop.root->activeSelf()) return;
        openShop();
        setEnabled(false);
    }
    void start() override {
        if (shopFirst) return;
        GameManager::Instance().gameState.setValue(GameState::RESULTS);
        lootbox.root->setActive(true);
        startRoutine(*this, fillOnceIn());
        _stateDisposable = GameManager::Instance().gameState.subscribe([this](GameState state) {
            if (state != GameState::TITLE || !lootbox.root->activeSelf()) return;
            lootbox.root->setActive(false); // the visit ends: the bar is saved, a full one starts over
            openShop();
        });
    }

private:
    Routine fillOnceIn() {
        co_await waitSeconds(SLIDE_IN_SECONDS);
        lootbox.progress->fillProgress();
    }
    void openShop() {
        GameManager::Instance().gameState.setValue(GameState::BARREL);
        shop.root->setActive(true);
    }

    OwnedSubscription _stateDisposable;
};

Stirrer& parkedStirrer() {
    auto& stick = GameObject::create("Stirrer");
    stick.setActive(false);
    stick.addComponent<MeshFilter>();
    stick.addComponent<MeshRenderer>();
    auto& stirrer = stick.addComponent<Stirrer>();
    stirrer.setStirrers(buildSticks());
    stick.setActive(true); // loads the saved stick
    stick.setActive(false);
    return stirrer;
}

} // namespace

void buildShopDemoScene(SceneContext& context) {
    context.screenshot = saveWindowScreenshot;
    const Settings& settings = Settings::global();
    // A negative value (the settings file's) keeps what the data directory holds.
    if (const int progress = settings.getInt("demo.lootbox", -1); progress >= 0) Prefs::setInt(PrefKey::filled, progress);
    GameManager& gm = GameManager::Instance();
    if (const int coins = settings.getInt("demo.coins", -1); coins >= 0) gm.coinManager->addCoin(coins - gm.coinManager->amount());

    LoadingCover::build();
    addThirdParties();
    TankRig rig = buildTankRig();
    rig.tank->setActive(true);
    // The shop's models live under their own holder; the rig's first body makes way for them.
    GameObject& model = GameObject::create("TankModel");
    GameObject::destroy(*rig.body);

    auto& flow = GameObject::create("ShopDemo").addComponent<ShopDemoFlow>();
    flow.shopFirst = settings.getBool("demo.shop", false);
    flow.lootbox = LootboxScreen::build(UiKit::canvas("LootboxCanvas", 10), parkedStirrer());
    flow.shop = TankShopScreen::build(model, *rig.tank->getComponent<MeshFilter>(), buildBarrels());
}
