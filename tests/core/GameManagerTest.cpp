// The game manager's creation, the stage advance, steps and the state hooks.
#include "core/GameManager.h"
#include "core/GameStateChanger.h"
#include "core/OnGameStateChange.h"
#include "core/PrefKey.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

// Builds a stage with two target colours of equal ratio. The turn list is the caller's choice, and
// its length is what maxSteps reports.
std::shared_ptr<PaintableObject> stage(std::string name, std::vector<int> turns) {
    auto s = std::make_shared<PaintableObject>();
    s->setName(std::move(name));
    s->targetColors = {ColorRatio({1, 0, 0, 1}, 1), ColorRatio({0, 0, 1, 1}, 1)};
    s->colorTurns.assign(turns.begin(), turns.end());
    return s;
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::use(nullptr); // a fresh in-memory store
        // The stage advance waits a random time; a fixed seed makes that wait the same in each
        // run.
        engine::Random::seed(11);
    }
    // Creating the manager switches the process-wide log off. Without this, later tests in the
    // same process would start with logging disabled.
    void TearDown() override { engine::Log::setEnabled(true); }

    // The manager has to be registered before Instance is called, or the lookup would not find it
    // and would make a default one with no stages from here. Saved values must be stored before
    // make, since creation reads them.
    GameManager& make(int stages = 3) {
        auto manager = std::make_shared<GameManager>();
        std::vector<std::shared_ptr<PaintableObject>> list;
        for (int i = 0; i < stages; ++i) list.push_back(stage(fmt::format("s{}", i), {0, 1}));
        manager->setPaintableObjects(std::move(list));
        engine::Resources::add<GameManager>("GameManager", manager);
        return GameManager::Instance();
    }
    // Plays whole frames of 1/60 s, rounded to the nearest count: 0.39 s is 23.4 frames and runs
    // 23, 0.42 s is 25.2 and runs 25.
    void runSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) app.frame(1 / 60.0);
    }

    // A new application for each test, so the singleton found by Instance belongs to this test and
    // not to an earlier one.
    engine::Application app;
};

TEST_F(GameManagerTest, CreationSetsTheRunUpAndReadsTheSavedProgress) {
    engine::Prefs::setInt(PrefKey::stage, 2);
    engine::Prefs::setInt(PrefKey::coinAmt, 150);
    GameManager& gm = make();
    EXPECT_FALSE(engine::Log::enabled());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(gm.gameState.value(), GameState::TITLE);
    EXPECT_EQ(gm.currentStep.value(), 0);
    EXPECT_EQ(gm.stageNumber, 2);
    ASSERT_TRUE(gm.coinManager);
    EXPECT_EQ(gm.coinManager->amount(), 150);
}

TEST_F(GameManagerTest, SavedStageOutsideTheListIsBroughtIntoRange) {
    struct Case { int saved; int expected; };
    // With three stages, 7 wraps to 1 and 3 to 0. The -1 must become 2, which a plain remainder
    // does not give, since -1 % 3 is -1 in C++.
    for (Case c : {Case{7, 1}, Case{3, 0}, Case{-1, 2}}) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::setInt(PrefKey::stage, c.saved);
        auto manager = std::make_shared<GameManager>();
        manager->setPaintableObjects({stage("a", {0}), stage("b", {0}), stage("c", {0})});
        // Called directly rather than through Instance, which would hand back the same manager for
        // all three cases.
        manager->BehaviourAwake();
        EXPECT_EQ(manager->stageNumber, c.expected);
        EXPECT_EQ(engine::Prefs::getInt(PrefKey::stage, -9), c.expected) << "saved back in range";
    }
}

TEST_F(GameManagerTest, StageAdvanceWrapsRoundSavesAndResetsAfterTheRandomWait) {
    // Stage 2 is the last of three, so the advance has to wrap to 0.
    engine::Prefs::setInt(PrefKey::stage, 2);
    GameManager& gm = make();
    // Step and state are moved off their starting values first, so that the reset to step 0 and
    // TITLE can be seen.
    gm.proceedStep();
    gm.gameState.setValue(GameState::RESULTS);
    gm.proceedStage();
    runSeconds(0.39);
    EXPECT_EQ(gm.stageNumber, 2) << "nothing before 0.4 s";
    // Together with the first wait this makes 23 + 25 = 48 frames, or 0.8 s, by which time the
    // advance must be over.
    runSeconds(0.42);
    EXPECT_EQ(gm.stageNumber, 0);
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stage, -1), 0);
    EXPECT_EQ(gm.currentStep.value(), 0);
    EXPECT_EQ(gm.gameState.value(), GameState::TITLE);
}

// The second call comes while the first still waits. It must neither cancel nor merge with it:
// both finish within 0.9 s and take the stage from 0 to 2.
TEST_F(GameManagerTest, TwoQuickAdvancesAdvanceTwice) {
    GameManager& gm = make();
    gm.proceedStage();
    gm.proceedStage();
    runSeconds(0.9);
    EXPECT_EQ(gm.stageNumber, 2);
}

// An interstitial follows the lootbox as the advance begins and freezes game time: a run ended
// behind it must come back on the next stage, not replay the one already paid and counted.
TEST_F(GameManagerTest, TheStageAnAdvanceLeadsToIsStoredBeforeItsWait) {
    engine::Prefs::setInt(PrefKey::stage, 1);
    GameManager& gm = make();
    // The wait runs on scaled time, so at scale 0 even three seconds of frames do not end it.
    engine::Time::setTimeScale(0.0f);
    gm.proceedStage();
    runSeconds(3.0);
    EXPECT_EQ(gm.stageNumber, 1) << "the advance itself still waits";
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stage, -1), 2);
    gm.proceedStage();
    // The stored stage counts the advances still waiting: stageNumber is still 1, and 1 + 2 = 3
    // wraps to 0. Storing just stageNumber + 1 would leave 2 here.
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stage, -1), 0) << "two pending advances wrap round";

    engine::Time::setTimeScale(1.0f);
    runSeconds(0.9);
    EXPECT_EQ(gm.stageNumber, 0);
    // Completing the two advances must not move the stored stage a second time; it already named
    // their destination.
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stage, -1), 0);
}

TEST_F(GameManagerTest, StepsKeepCountingPastTheLastTurnAndAnEmptyTurnListHasNoSteps) {
    GameManager& gm = make();
    EXPECT_EQ(gm.maxSteps(), 2);
    // Three calls on a two-turn stage give step 3: the count is not capped at maxSteps, so code
    // that indexes turns by step must check the range itself.
    for (int i = 0; i < 3; ++i) gm.proceedStep();
    EXPECT_EQ(gm.currentStep.value(), 3);
    gm.currentPaintableObject().colorTurns.clear();
    EXPECT_EQ(gm.maxSteps(), 0);
}

TEST_F(GameManagerTest, StateHooksFireOncePerChangeAndOnlyForHooksWithSceneListeners) {
    GameManager& gm = make();
    std::vector<std::string> fired;
    engine::GameObject& go = engine::GameObject::create("hooks");
    auto& hooks = go.addComponent<OnGameStateChange>();
    hooks._gameState = GameState::TITLE;
    // Listeners set with bind count as the scene's own, those set with addListener as run-time
    // ones; only the former make the component subscribe.
    hooks._onGameStateMatch.bind([&] { fired.push_back("match"); });
    hooks._onGameStateNOTMatch.bind([&] { fired.push_back("not"); });
    // A component whose hooks have run-time listeners only follows nothing.
    auto& runTimeOnly = engine::GameObject::create("run-time hooks").addComponent<OnGameStateChange>();
    int runTimeCalls = 0;
    runTimeOnly._onGameStateNOTMatch.addListener([&] { ++runTimeCalls; });
    // Taken before the first frame, because the components subscribe during it. The rise of two
    // then comes from the first component alone.
    const std::size_t before = gm.gameState.subscriberCount();
    app.frame(1 / 60.0);
    EXPECT_EQ(fired, std::vector<std::string>{"match"}) << "the state already matches: the hook fires at subscription";
    EXPECT_EQ(gm.gameState.subscriberCount(), before + 2);

    auto& changer = go.addComponent<GameStateChanger>();
    changer._newGameState = GameState::ORDER;
    changer.changeGameState();
    changer.changeGameState(); // the same value again: no reaction anywhere
    gm.gameState.setValue(GameState::RESULTS);
    gm.gameState.setValue(GameState::TITLE);
    // In order: TITLE matches at subscription, ORDER does not, the repeated ORDER is silent,
    // RESULTS does not match, and TITLE matches again.
    EXPECT_EQ(fired, (std::vector<std::string>{"match", "not", "not", "match"}));
    EXPECT_EQ(runTimeCalls, 0);

    engine::GameObject::destroy(go);
    app.frame(1 / 60.0);
    EXPECT_EQ(gm.gameState.subscriberCount(), before) << "subscriptions end with the object";
}

// With one stage, (0 + 1) % 1 is 0, so the index stays valid. No loading cover is set up here, and
// the advance must not depend on one.
TEST_F(GameManagerTest, StageAdvanceWithNoLoadingCoverStillCompletes) {
    GameManager& gm = make(1);
    gm.proceedStage();
    runSeconds(0.85);
    EXPECT_EQ(gm.stageNumber, 0) << "one stage wraps onto itself";
    EXPECT_EQ(gm.gameState.value(), GameState::TITLE);
}

} // namespace
