/*
 * Drives the black loading screen through its life: built hidden, faded in, its dots stepping,
 * then faded out. A fixture builds the cover and turns seconds into frames, so each test can look
 * just before and just after a moment. Showing the cover takes a callback that runs once the
 * screen is covered, and the stage advance relies on that order. The last test builds no cover and
 * expects the callback to run all the same.
 */
#include "support/UiFixture.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Text.h"
#include "screens/LoadingCover.h"

#include <algorithm>

using namespace engine;

namespace {

struct CoverFixture : UiFixture {
    LoadingCover* cover = nullptr;
    CoverFixture() {
        LoadingCover::build();
        cover = LoadingCover::instance();
    }
    std::string shown() const { return cover->loadingLabel()->text(); }
    // Counts 60 frames to the second. Rounding keeps a product that lands just under a whole
    // number from losing a frame.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
};

TEST_F(CoverFixture, StartsHiddenAndFadesInBeforeItsCompletion) {
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->gameObject().activeSelf());
    int completed = 0;
    LoadingCover::showLoading([&] { ++completed; });
    EXPECT_TRUE(cover->gameObject().activeSelf());
    // 27 frames are too few and the 6 after them are enough, which places the end of the fade
    // between 0.45 and 0.55 seconds.
    seconds(0.45);
    EXPECT_EQ(completed, 0);
    seconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cover->coverImage()->color(), Color::black()) << "opaque black";
}

TEST_F(CoverFixture, TheTextStepsInRealTimeWhileTheGameIsPausedAndContinuesWhereItStopped) {
    // At a time scale of 0, scaled time stands still, so the dots can advance only if they are
    // timed by the unscaled clock.
    Time::setTimeScale(0.0f);
    LoadingCover::showLoading({});
    EXPECT_EQ(shown(), "LOADING") << "at once";
    seconds(0.25);
    EXPECT_EQ(shown(), "LOADING.");
    seconds(0.25);
    EXPECT_EQ(shown(), "LOADING..");
    Time::setTimeScale(1.0f);
    LoadingCover::hideLoading();
    seconds(0.6);
    EXPECT_FALSE(cover->gameObject().activeSelf());
    // The loop that changes the text must end with the cover, or it would go on running for a
    // hidden object.
    EXPECT_EQ(RoutineScheduler::instance().runningCount(*cover), 0u) << "no message loop left";
    const std::string last = shown();
    seconds(1.0);
    EXPECT_EQ(shown(), last) << "stopped";

    const std::vector<std::string> cycle = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    // Finds the place of the last text in the cycle. If it was the one with three dots, index 3,
    // then (3 + 1) % 4 gives 0 and the next text has no dots.
    const auto at = std::find(cycle.begin(), cycle.end(), last) - cycle.begin();
    LoadingCover::showLoading({});
    EXPECT_EQ(shown(), cycle[static_cast<std::size_t>((at + 1) % 4)]) << "the dots go on where they stopped";
}

TEST_F(CoverFixture, ASecondCoverRemovesItself) {
    LoadingCover::showLoading({});
    GameObject& second = LoadingCover::build();
    EXPECT_FALSE(second.activeSelf()) << "not drawn over the screen until its removal";
    frames();
    EXPECT_EQ(LoadingCover::instance(), cover);
    // The lookup by name must find the first cover, which shows that the frames in between removed
    // the newcomer and not the one in use.
    EXPECT_EQ(GameObject::find(LoadingCover::OBJECT_NAME), &cover->gameObject()) << "the second is gone";
}

TEST_F(CoverFixture, TheStageAdvanceBehindTheCoverTakesItAwayAtTheNextTitle) {
    engine::Prefs::use(nullptr);
    auto manager = std::make_shared<GameManager>();
    // Two stages, so that advancing from the first has a second to go to.
    manager->setPaintableObjects({std::make_shared<PaintableObject>(), std::make_shared<PaintableObject>()});
    engine::Resources::add<GameManager>("GameManager", manager);
    GameManager& gm = GameManager::Instance();
    gm.gameState.setValue(GameState::RESULTS);

    LoadingCover::showLoading([&gm] { gm.proceedStage(); }); // as the ending's tap does
    // 81 frames, enough for the callback to have run and the state to have moved on to the title.
    seconds(0.55 + 0.8);                                     // the fade in, the longest wait
    EXPECT_EQ(gm.stageNumber, 1);
    EXPECT_EQ(gm.gameState.value(), GameState::TITLE);
    seconds(0.55);
    EXPECT_FALSE(cover->gameObject().activeSelf()) << "the next stage's title is not left behind a black cover";
    // The registry is shared between tests, so the manager made here is taken out again.
    engine::Resources::removeAll<GameManager>();
    engine::Log::setEnabled(true); // the manager silenced it when it was made
}

TEST_F(UiFixture, WithoutACoverTheStageStillAdvances) {
    LogCapture log;
    int completed = 0;
    LoadingCover::showLoading([&] { ++completed; });
    // No frame has run yet, so the callback was called directly inside showLoading. Without this,
    // a missing cover would leave the game stuck on its old stage.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.count("LoadingCover not found!"), 1);
    LoadingCover::hideLoading(); // nothing to hide, nothing breaks
    frames();
}

} // namespace
