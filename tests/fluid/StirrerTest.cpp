// The stick and the splatter's own rules, without the GPU: which stick a player has, the stick's
// entrance, bob, lean and exit, the splat point's speed limit, and the turn colours.
#include "core/GameManager.h"
#include "core/PrefKey.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/FluidSplatter.h"
#include "fluid/Stirrer.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include <set>

namespace {

// Sixty frames to the second, so frames(30) is half a second and frames(120) is two.
constexpr double DT = 1.0 / 60.0;
// Valid indices run from 0 to 7; 8 is the first one out of range, which the tests use as such.
constexpr int STICKS = 8;

class StirrerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::use(nullptr);
        // A fixed seed makes the 200 random draws in the unlockNew test the same on every run.
        engine::Random::seed(5);
    }

    // A stick object built as the scene builds it: active once (loading the saved stick), then hidden.
    Stirrer& makeStirrer() {
        auto& object = engine::GameObject::create("Stirrer");
        // Inactive while it is being put together: the first activation loads the saved stick and
        // needs the list from setStirrers to pick from. A test that wants a saved index must
        // therefore write the preference before calling makeStirrer().
        object.setActive(false);
        object.addComponent<engine::MeshFilter>();
        object.addComponent<engine::MeshRenderer>();
        auto& stirrer = object.addComponent<Stirrer>();
        std::vector<std::shared_ptr<StirrerData>> sticks;
        for (int i = 0; i < STICKS; ++i) {
            sticks.push_back(std::make_shared<StirrerData>());
            sticks.back()->mesh = std::make_shared<engine::Mesh>("stick " + std::to_string(i));
        }
        stirrer.setStirrers(std::move(sticks));
        object.setActive(true);
        object.setActive(false);
        return stirrer;
    }

    // Builds a stage with red, clear and blue as targets 0, 1 and 2. `turns` holds indices into
    // that list, so {2, 1, 0} means blue, then clear, then red. The manager is registered under
    // its resource name before Instance() is asked for it.
    GameManager& makeManager(std::vector<int> turns) {
        auto stage = std::make_shared<PaintableObject>();
        stage->targetColors = {ColorRatio({1, 0, 0, 1}, 1), ColorRatio({0, 0, 0, 0}, 1), ColorRatio({0, 0, 1, 1}, 1)};
        stage->colorTurns.assign(turns.begin(), turns.end());
        auto manager = std::make_shared<GameManager>();
        manager->setPaintableObjects({stage});
        engine::Resources::add<GameManager>("GameManager", manager);
        return GameManager::Instance();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app.frame(DT);
    }

    engine::Application app;
};

TEST_F(StirrerTest, theSavedStickIsEquippedAndKeptInRange) {
    // An empty `saved` leaves the key unwritten. An index outside the list falls back to stick 1
    // and is not clamped to the nearest end: 8 gives 1, not 7, and -4 gives 1, not 0.
    struct Case { const char* what; std::optional<int> saved; int equipped; };
    for (const Case& c : {Case{"first run", std::nullopt, 1}, Case{"saved last stick", 7, 7}, Case{"saved first stick", 0, 0},
                          Case{"list shortened since", 8, 1}, Case{"damaged value", -4, 1}}) {
        SCOPED_TRACE(c.what);
        engine::Prefs::use(nullptr);
        if (c.saved) engine::Prefs::setInt(PrefKey::stickIndex, *c.saved);
        Stirrer& stirrer = makeStirrer();
        EXPECT_EQ(stirrer.index, c.equipped);
        EXPECT_EQ(stirrer.getComponent<engine::MeshFilter>()->mesh(), stirrer.stirrers()[static_cast<std::size_t>(c.equipped)]->mesh);
        EXPECT_EQ(&stirrer.currentStirrer(), stirrer.stirrers()[static_cast<std::size_t>(c.equipped)].get());
    }
}

// With eight sticks, 200 even draws leave practically no chance of missing one. A draw may land on
// the stick already equipped, and none of them touches the preferences; the key appears only once
// saveStick() is called.
TEST_F(StirrerTest, unlockNewDrawsFromTheWholeListAndOnlySaveStickKeepsIt) {
    Stirrer& stirrer = makeStirrer();
    std::set<int> drawn;
    bool redrewTheEquipped = false;
    for (int i = 0; i < 200; ++i) {
        const int before = stirrer.index;
        stirrer.unlockNew();
        redrewTheEquipped |= stirrer.index == before;
        drawn.insert(stirrer.index);
    }
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(STICKS));
    EXPECT_TRUE(redrewTheEquipped);
    EXPECT_FALSE(engine::Prefs::hasKey(PrefKey::stickIndex));
    stirrer.equipStirrer(5);
    stirrer.saveStick();
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stickIndex, -1), 5);
    stirrer.equipStirrer(STICKS); // not a stick: ignored
    EXPECT_EQ(stirrer.index, 5);
}

TEST_F(StirrerTest, initBringsTheStickInAndBobsItHideTakesItAway) {
    Stirrer& stirrer = makeStirrer();
    stirrer.init();
    stirrer.init(); // again: one entrance and one bob, not two stacked
    EXPECT_TRUE(stirrer.gameObject().activeSelf());
    frames(30); // the entrance's 0.5 s; the bob rides on it, each frame's share on the entrance's place
    EXPECT_NEAR(stirrer.transform().position().x, stirrer.inPosition.x, 1e-3f);
    // Height gets a wider tolerance than x because the bob is already moving the stick up and down
    // when the entrance ends.
    EXPECT_NEAR(stirrer.transform().position().y, stirrer.inPosition.y, 0.05f);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        low = std::min(low, stirrer.transform().position().y);
        high = std::max(high, stirrer.transform().position().y);
    }
    // Lowest to highest point over two seconds. Positions are sampled once a frame and can miss
    // the exact turning points, hence the 0.02 of slack.
    EXPECT_NEAR(high - low, 0.6f, 0.02f) << "one bob of 0.6";

    stirrer.hideStirrer();
    // The exit takes about half a second: at 29 frames the object must still be active, at 31 it
    // must be hidden. Checking on either side of frame 30 avoids depending on which frame the
    // tween ends in.
    frames(29);
    EXPECT_TRUE(stirrer.gameObject().activeSelf());
    frames(2);
    EXPECT_FALSE(stirrer.gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(stirrer.transform().position(), stirrer.parkedPosition), 0.0f, 1e-3f);
}

TEST_F(StirrerTest, stirToHoldsTheFootUnderTheTouchAndLeansWithTheFinger) {
    Stirrer& stirrer = makeStirrer();
    stirrer.init();
    frames(60);
    const glm::quat rest = engine::eulerToQuat({30.0f, 30.0f, 0.0f});
    for (int i = 0; i < 600; ++i) frames(1);
    // The absolute value is needed because q and -q are the same rotation. A dot product of 0.9999
    // is a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(stirrer.transform().rotation(), rest)), 0.9999f) << "settled to its resting tilt";

    // No frame runs between this call and the checks, so position and lean must change at once. A
    // touch at height 0 puts the stick at y = -0.33, while x is taken over unchanged.
    stirrer.stirTo({0.4f, 0.0f, -0.2f}, {30.0f, 0.0f});
    EXPECT_NEAR(stirrer.transform().position().y, -0.33f, 1e-5f);
    EXPECT_NEAR(stirrer.transform().position().x, 0.4f, 1e-5f);
    EXPECT_LT(std::abs(glm::dot(stirrer.transform().rotation(), rest)), 0.9999f) << "leant away from rest";
}

TEST_F(StirrerTest, enablingTheSplatterTwiceBringsTheStickInOnce) {
    // A single turn, so one proceedStep() already goes past the last turn and starts the stirring.
    GameManager& manager = makeManager({0});
    Stirrer& stirrer = makeStirrer();
    auto& tank = engine::GameObject::create("Tank");
    auto& splatter = tank.addComponent<FluidSplatter>();
    splatter.setStirrer(&stirrer);
    int stirs = 0;
    splatter._onStir.addListener([&] { ++stirs; });
    splatter.enableSplatter();
    splatter.enableSplatter();
    manager.proceedStep();
    // Two enables must still give one reaction to the step; a second subscription would count the
    // stir twice.
    EXPECT_EQ(stirs, 1);
    // Lets the half-second entrance finish, so that the range measured below is the bob alone.
    frames(30);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        low = std::min(low, stirrer.transform().position().y);
        high = std::max(high, stirrer.transform().position().y);
    }
    EXPECT_NEAR(high - low, 0.6f, 0.02f) << "one bob, not two stacked";
}

// Follows turns {2, 1, 0}: blue at step 0, clear at step 1, red at step 2. The third proceedStep()
// leaves the list, which fires _onStir once and sets the paint colour to clear.
TEST_F(StirrerTest, theSplatterFollowsTheTurnsThenStirs) {
    GameManager& manager = makeManager({2, 1, 0});
    auto& splatter = engine::GameObject::create("Tank").addComponent<FluidSplatter>();
    int stirs = 0;
    splatter._onStir.addListener([&] { ++stirs; });
    splatter.enableSplatter();
    EXPECT_EQ(splatter.paintColor(), (engine::Color{0, 0, 1, 1}));
    manager.proceedStep();
    EXPECT_EQ(splatter.paintColor(), engine::Color::clear()) << "an inactive target colour pours force only";
    manager.proceedStep();
    EXPECT_EQ(splatter.paintColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(stirs, 0);
    manager.proceedStep();
    EXPECT_EQ(stirs, 1);
    EXPECT_EQ(splatter.paintColor(), engine::Color::clear());
    manager.proceedStep();
    EXPECT_EQ(stirs, 1) << "lifts past the last turn change nothing";

    // A stage without turns is stirring from the start.
    manager.currentPaintableObject().colorTurns.clear();
    // Back to step 0, which in an empty list is already past the last turn. The reset and the
    // enabling together add exactly one stir, taking the count from 1 to 2.
    manager.currentStep.setValue(0);
    splatter.enableSplatter();
    EXPECT_EQ(stirs, 2);
    splatter.disableSplatter();
}

TEST_F(StirrerTest, theSplatPointTravelsAtMostOneTankWidthPerSecond) {
    auto& splatter = engine::GameObject::create("Tank").addComponent<FluidSplatter>();
    // One frame gives the clock a frame time of 1/60 s. The splats below are called with no frame
    // in between, so each of them may travel that same 1/60.
    frames(1);
    splatter.startPos({0.1f, 0.1f});
    splatter.splat({0.9f, 0.1f});
    EXPECT_NEAR(splatter.objectPos().x, 0.1f + static_cast<float>(DT), 1e-6f) << "lags a fast finger by the frame time";
    // With the call above this makes 48 steps of 1/60, or 0.8, which is the whole way from 0.1 to
    // 0.9. The looser tolerance allows for float error adding up.
    for (int i = 0; i < 47; ++i) splatter.splat({0.9f, 0.1f});
    EXPECT_NEAR(splatter.objectPos().x, 0.1f + 48.0f * static_cast<float>(DT), 1e-4f);
    splatter.splat({0.9f, 0.1f});
    splatter.splat({0.9f, 0.1f});
    EXPECT_EQ(splatter.objectPos(), glm::vec2(0.9f, 0.1f)) << "lands exactly on a target closer than a frame's travel";
    // The distance is now zero and has no direction; a NaN from normalising it would fail the
    // equality below.
    splatter.splat({0.9f, 0.1f});
    EXPECT_EQ(splatter.objectPos(), glm::vec2(0.9f, 0.1f)) << "a finger held still";
}

} // namespace
