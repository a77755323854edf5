// The tank shop: the random unlock and its price, equipping and the tank in the scene, the saved
// tank at start-up (damaged saves included), the liquid surface each tank brings, the free coins.
#include "EconomyFixture.h"

#include "core/PrefKey.h"
#include "economy/BarrelItem.h"
#include "economy/BarrelItemManager.h"
#include "economy/CloseBarrelCanvas.h"
#include "economy/GetCoinButton.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "pouring/GridMesh.h"
#include "screens/TweenAnimation.h"

#include <map>

using engine::GameObject;

namespace {

// The tests fill a shop with made-up tanks, open it over a small scene and then unlock, tap or
// reload, comparing the equipped tank, the marks, the scene's model and surface, the coins and the
// preferences. The tank objects are shared between the fixture and the shop, so a tank is
// recognised by its pointer. Unlocks and the equipped index live in the preferences, which
// therefore have to be written before the shop opens, as opening equips the saved tank. The last
// two tests need no shop: they cover the free coins and the closing of the canvas.
constexpr int TANKS = 6;

struct TankShop : EconomyFixture {
    std::vector<std::shared_ptr<BarrelData>> barrels;
    GameObject* tankModel = nullptr;
    engine::MeshFilter* surface = nullptr;
    BarrelItemManager* shop = nullptr;

    // Six tanks, the first unlocked; every other one brings a surface mesh of its own.
    void makeTanks() {
        // Clearing first lets a test that loops start each pass with new tanks.
        barrels.clear();
        for (int i = 0; i < TANKS; ++i) {
            // The name doubles as the preference key under which the tank's unlock is stored.
            auto tank = std::make_shared<BarrelData>("TEST_TANK_" + std::to_string(i));
            tank->barrelName = "Tank " + std::to_string(i);
            tank->barrelGO = [i](engine::Transform* parent) -> GameObject& {
                GameObject& model = GameObject::create("Model " + std::to_string(i), parent);
                model.addComponent<engine::MeshRenderer>();
                // A second renderer on a child shows whether a tank's materials reach the whole
                // model or only its root.
                GameObject::create("Handle", &model.transform()).addComponent<engine::MeshRenderer>();
                return model;
            };
            tank->barrelMaterials = {std::make_shared<engine::Material>(nullptr, "Glaze " + std::to_string(i))};
            // Tanks 1, 3 and 5 have a surface of their own; 0, 2 and 4 leave the field empty and
            // use the grid.
            if (i % 2 == 1) {
                tank->surfaceMesh = std::make_shared<engine::Mesh>("Own surface " + std::to_string(i));
                tank->surfaceMesh->setVertices({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}});
                // Taken in the order 0, 2, 1 the cross product of the edges is (0, 4, 0), so the
                // triangle faces up.
                tank->surfaceMesh->setTriangles({0, 2, 1});
            }
            tank->isUnlocked = i == 0;
            barrels.push_back(tank);
        }
    }

    // Builds one shop entry under the given parent with the fields of its BarrelItem filled in.
    // The shop receives the function itself, not a finished object.
    static GameObject& itemTemplate(engine::Transform* parent) {
        auto& rt = engine::RectTransform::create("Item", parent);
        auto part = [&](const char* name) -> engine::Image& {
            return engine::RectTransform::create(name, &rt).gameObject().addComponent<engine::Image>();
        };
        auto& item = rt.gameObject().addComponent<BarrelItem>();
        item._barrelName = &engine::RectTransform::create("Name", &rt).gameObject().addComponent<engine::Text>();
        item._unlockedBackground = &part("LockedBackground");
        item._lockIcon = &part("Lock");
        item._barrelImage = &part("Picture");
        item._equippedMark = &part("Equipped");
        // The mark starts at scale 0, out of sight, so an entry begins as not equipped.
        item._equippedMark->transform().setLocalScale(glm::vec3(0.0f));
        return rt.gameObject();
    }

    // The shop as the scene builds it, made active (its creation equips the saved tank).
    void openShop() {
        // Tanks that a test prepared itself are kept; only an empty list is filled.
        if (barrels.empty()) makeTanks();
        tankModel = &GameObject::create("TankModel");
        auto& liquid = GameObject::create("Liquid");
        surface = &liquid.addComponent<engine::MeshFilter>();
        // With a collider asked for, the tests can check that the touch surface changes together
        // with the visible one.
        liquid.addComponent<GridMesh>().setShouldCreateCollider(true);
        auto& content = engine::RectTransform::create("Content");
        // Inactive until the fields are set: activation equips the saved tank and needs the
        // template, the tanks and the surface for that.
        content.gameObject().setActive(false);
        shop = &content.gameObject().addComponent<BarrelItemManager>();
        shop->_barrelItemTemplate = itemTemplate;
        shop->_tankGO = tankModel;
        shop->_fluidSurface = surface;
        shop->_visualFluidSurface = surface;
        shop->_barrels = barrels;
        content.gameObject().setActive(true);
        frame();
    }

    // Valid only after openShop(), which fills the list of entries.
    BarrelItem& item(int i) { return *shop->items()[static_cast<std::size_t>(i)]; }
    // Finds the equipped tank by pointer. It gives -1 when the selected tank is none of the
    // fixture's, so callers check the result before using it as an index.
    int equippedIndex() {
        for (int i = 0; i < TANKS; ++i)
            if (shop->selectedBarrel() == barrels[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
    // Collects every marked entry, not just the first, so a mark left behind on the old tank makes
    // the comparison fail.
    std::vector<int> marked() {
        std::vector<int> on;
        for (int i = 0; i < TANKS; ++i)
            if (item(i).equipped()) on.push_back(i);
        return on;
    }
    // The one model in the scene's tank holder.
    std::string model() {
        // The names of all children are joined: a replaced model that stayed would give "Model
        // 0Model 1" and not match.
        const auto& children = tankModel->transform().children();
        std::string names;
        for (auto* c : children)
            names += c->gameObject().name();
        return names;
    }
    // Unlocks through the preferences alone. It needs the names from makeTanks() and must run
    // before openShop(). Tank 0 is passed over because its data already has it unlocked.
    void unlockAllBut(std::vector<int> locked) {
        for (int i = 1; i < TANKS; ++i)
            if (std::find(locked.begin(), locked.end(), i) == locked.end()) engine::Prefs::setInt(barrels[static_cast<std::size_t>(i)]->name(), 1);
    }
};

TEST_F(TankShop, ANewPlayerHasTankZeroEquippedAndMarkedAndTheRestLocked) {
    openShop();
    // Half a second lets the mark finish growing before it is read.
    seconds(0.5);
    EXPECT_EQ(equippedIndex(), 0);
    EXPECT_EQ(marked(), std::vector<int>{0});
    EXPECT_EQ(model(), "Model 0");
    for (int i = 1; i < TANKS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(item(i)._lockIcon->gameObject().activeSelf());
        EXPECT_FALSE(item(i)._barrelImage->gameObject().activeSelf());
    }
    EXPECT_EQ(item(3)._barrelName->text(), "Tank 3");
}

TEST_F(TankShop, AnUnlockCostsExactlyAThousandCoinsAndEquipsTheNewTank) {
    // Covers both sides of the price: 1000 leaves 0, 999 stays 999, and 2500 leaves 1500.
    for (const auto& [coins, unlocks] : {std::pair{1000, true}, std::pair{999, false}, std::pair{2500, true}}) {
        SCOPED_TRACE(coins);
        // Each pass starts with empty preferences, so an index stored by the pass before cannot be
        // found by the check for "nothing stored".
        engine::Prefs::use(nullptr);
        startRun();
        game().coinManager->addCoin(coins);
        openShop();
        shop->unlockRandomItem();
        seconds(0.5);
        // The loop's own coins hides the fixture's method of that name, hence this->.
        EXPECT_EQ(this->coins(), unlocks ? coins - 1000 : coins);
        const int now = equippedIndex();
        if (!unlocks) {
            EXPECT_EQ(now, 0);
            EXPECT_EQ(engine::Prefs::getInt(PrefKey::barrelIndex, -1), -1) << "nothing stored";
            continue;
        }
        // Stops the test here, since a value of -1 would index the list out of range below.
        ASSERT_GT(now, 0);
        EXPECT_EQ(engine::Prefs::getInt(barrels[static_cast<std::size_t>(now)]->name(), 0), 1);
        EXPECT_EQ(engine::Prefs::getInt(PrefKey::barrelIndex, -1), now);
        EXPECT_EQ(marked(), std::vector<int>{now}) << "the mark moved";
        EXPECT_FALSE(item(now)._lockIcon->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(item(now)._barrelImage->transform().localScale().x, 1.0f);
        EXPECT_EQ(model(), "Model " + std::to_string(now));
        GameObject::destroy(shop->gameObject());
        frame();
        // An empty list makes openShop() build new tanks, so nothing this pass changed on them
        // carries over.
        barrels.clear();
    }
}

TEST_F(TankShop, TheDrawEndsOnTheLastLockedTankAndWithNoneLeftNothingIsTaken) {
    makeTanks();
    // One locked tank makes the draw certain, whatever the seed.
    unlockAllBut({4});
    game().coinManager->addCoin(2000);
    openShop();
    shop->unlockRandomItem();
    EXPECT_EQ(equippedIndex(), 4);
    EXPECT_EQ(coins(), 1000);
    // There are still 1000 coins, enough for the price, so having no locked tank is the only
    // reason to refuse.
    shop->unlockRandomItem();
    EXPECT_EQ(coins(), 1000) << "every tank unlocked: nothing happens";
    EXPECT_EQ(equippedIndex(), 4);
}

TEST_F(TankShop, EveryLockedTankIsAsLikelyToBeDrawn) {
    std::map<int, int> drawn;
    for (int run = 0; run < 60; ++run) {
        // A seed for each run keeps the sixty draws varied yet the same whenever the test is
        // repeated.
        engine::Random::seed(static_cast<std::uint32_t>(run));
        engine::Prefs::use(nullptr);
        startRun();
        makeTanks();
        unlockAllBut({1, 2, 5});
        game().coinManager->addCoin(1000);
        openShop();
        shop->unlockRandomItem();
        ++drawn[equippedIndex()];
        GameObject::destroy(shop->gameObject());
        frame();
    }
    // Three keys mean that no run ended on tank 0 or on an unlocked one. This is checked before
    // the loop below, where drawn[i] would add a missing key.
    EXPECT_EQ(drawn.size(), 3u);
    // An even draw gives about 20 for each of the three, so more than 8 allows for chance and
    // still catches a tank that is rarely picked.
    for (int i : {1, 2, 5}) EXPECT_GT(drawn[i], 8) << i;
}

TEST_F(TankShop, RetappingTheEquippedTankRebuildsItAndALockedTankChangesNothing) {
    makeTanks();
    unlockAllBut({2, 3, 4, 5});
    engine::Prefs::setInt(PrefKey::barrelIndex, 1);
    openShop();
    seconds(0.5);
    auto* firstModel = tankModel->transform().children().front();
    item(1).selectItem();
    // The old model is gone only after a frame, which the count of one child below depends on.
    frame();
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::barrelIndex, -1), 1);
    ASSERT_EQ(tankModel->transform().children().size(), 1u);
    EXPECT_NE(tankModel->transform().children().front(), firstModel) << "a new model";
    EXPECT_EQ(surface->mesh(), barrels[1]->surfaceMesh);
    seconds(0.5);
    EXPECT_EQ(marked(), std::vector<int>{1}) << "the mark stays";

    item(3).selectItem();
    seconds(0.5);
    EXPECT_EQ(equippedIndex(), 1);
    EXPECT_EQ(marked(), std::vector<int>{1});
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::barrelIndex, -1), 1);
    EXPECT_EQ(model(), "Model 1");

    item(0).selectItem();
    seconds(0.5);
    EXPECT_EQ(marked(), std::vector<int>{0});
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::barrelIndex, -1), 0);
}

TEST_F(TankShop, EachTankBringsItsSurfaceItsModelAndItsMaterials) {
    makeTanks();
    unlockAllBut({});
    openShop();
    auto* grid = surface->getComponent<GridMesh>();
    // Starting from tank 0, the order switches from grid to own surface and back twice, so each
    // direction of the change is tried.
    for (int i : {1, 2, 3, 0}) {
        SCOPED_TRACE(i);
        item(i).selectItem();
        frame();
        const auto& tank = barrels[static_cast<std::size_t>(i)];
        auto* collider = surface->getComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        if (tank->surfaceMesh) {
            EXPECT_EQ(surface->mesh(), tank->surfaceMesh);
            EXPECT_EQ(collider->sharedMesh(), tank->surfaceMesh) << "the touch ray hits the new surface";
        } else {
            EXPECT_EQ(surface->mesh(), grid->mesh()) << "the grid rebuilt";
            EXPECT_EQ(collider->sharedMesh(), grid->mesh());
        }
        // The last child is the model that was added most recently.
        auto* model = tankModel->transform().children().back();
        for (auto* renderer : model->gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_EQ(renderer->sharedMaterials(), tank->barrelMaterials);
        EXPECT_EQ(model->localPosition(), glm::vec3(0.0f));
    }
    EXPECT_NE(barrels[1]->surfaceMesh, nullptr) << "a tank's own surface outlives its use";
}

TEST_F(TankShop, ASavedTankThatIsLockedOrOutOfRangeFallsBackToTankZeroInTheSceneToo) {
    // 4 is a real but locked tank, 17 lies past the six, and -3 lies before the first.
    for (int saved : {4, 17, -3}) {
        SCOPED_TRACE(saved);
        engine::Prefs::use(nullptr);
        startRun();
        makeTanks();
        engine::Prefs::setInt(PrefKey::barrelIndex, saved);
        openShop();
        seconds(0.5);
        EXPECT_EQ(equippedIndex(), 0);
        EXPECT_EQ(marked(), std::vector<int>{0});
        EXPECT_EQ(model(), "Model 0") << "the scene's tank is tank 0, not left as it was";
        // None of the saved values is 0, so the default cannot pass for a kept value.
        EXPECT_EQ(engine::Prefs::getInt(PrefKey::barrelIndex, 0), saved) << "the stored value is kept until the player chooses";
        GameObject::destroy(shop->gameObject());
        frame();
    }
}

TEST_F(TankShop, FreeCoinsArePaidOnlyForAWatchedAdvertEachPressItsOwn) {
    auto& button = GameObject::create("GetCoins").addComponent<GetCoinButton>();
    // This press uses the advert the fixture made ready; each later one needs a new makeReady().
    button.onClick();
    watchRewarded();
    ads->makeReady(engine::AdKind::Rewarded, "android-rewarded");
    button.onClick();
    watchRewarded();
    // Two watched adverts have paid 800, so 400 each.
    EXPECT_EQ(coins(), 800);
    ads->makeReady(engine::AdKind::Rewarded, "android-rewarded");
    button.onClick();
    closeRewardedEarly();
    button.onClick(); // nothing ready
    frame();
    EXPECT_EQ(coins(), 800);
}

TEST_F(TankShop, ClosingPlaysTheEntrancesBackAndSwitchesTheCanvasOff) {
    auto& canvasRt = engine::RectTransform::create("ShopCanvas");
    auto& canvas = canvasRt.gameObject().addComponent<engine::Canvas>();
    auto& panel = engine::RectTransform::create("Panel", &canvasRt);
    auto& slide = panel.gameObject().addComponent<TweenAnimation>(TweenAnimation::Settings{{0.0f, -800.0f}, 1.0f, 0.3f});
    seconds(0.5);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f)) << "slid in";
    auto& close = GameObject::create("Close").addComponent<CloseBarrelCanvas>();
    close._anims = {&slide};
    close._canvas = &canvas;
    close.closeAll();
    seconds(0.2);
    // While the panel is still sliding out the canvas has to stay on, or the movement would be cut
    // off.
    EXPECT_TRUE(canvasRt.gameObject().activeSelf());
    EXPECT_LT(panel.anchoredPosition().y, 0.0f);
    seconds(0.15);
    EXPECT_FALSE(canvas.enabled());
    EXPECT_FALSE(canvasRt.gameObject().activeSelf());
}

} // namespace
