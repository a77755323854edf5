// The result screen as wired: one evaluation lights its stars, checks its colours, fills its bar
// and, once the bar has counted, rolls the reward the stars set and pays it into the wallet.
#include "painting/StageUiFixture.h"

#include "core/Coin.h"
#include "economy/CoinEarned.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "painting/FillChecker.h"
#include "scene/ResultsScreen.h"

using namespace engine;

namespace {

struct ResultsScreenWiring : StageUiFixture {
    EvaluateEvent onEvaluateComplete;
    ResultsScreen screen;
    ResultsScreenWiring() {
        Prefs::use(nullptr);
        manager();
        screen = ResultsScreen::build(*canvas);
        screen.bind(onEvaluateComplete);
        frames();
    }
    int wallet() { return manager().coinManager->amount(); }
    std::string rewardShown() const { return screen.reward->getComponent<Text>()->text(); }
};

TEST_F(ResultsScreenWiring, aVipOrderScoredThreeStarsPaysSixtyOneAfterTheFillBarCounted) {
    screen.reward->isVip = true;
    Evaluation e;
    e.fillRatio = 90.0f;
    e.addColorAndRatio({1, 0, 0, 1}, 1.0f);
    onEvaluateComplete.invoke(e);
    EXPECT_EQ(screen.reward->newAmt, 41);
    EXPECT_EQ(screen.heading->text(), "Perfect!");
    frames(60 * 4 + 40); // the fill bar completes at 4.7 s
    EXPECT_EQ(rewardShown(), "0");
    frames(5);
    EXPECT_EQ(screen.reward->newAmt, 61);
    frames(60 + 5);
    EXPECT_EQ(rewardShown(), "61");
    EXPECT_EQ(screen.coins->particleCount(), 61);
    EXPECT_EQ(wallet(), 0);
    frames(60);
    EXPECT_EQ(wallet(), 61);
}

// The green shown is the share of the track the fill stands for, not the share plus the bar's end
// caps (9.2 % once drew about 15 %); the white percentage over the green reads as the dark one.
TEST_F(ResultsScreenWiring, theFillShownIsTheFillRatioShareOfTheTrackWithTheSamePercentOverBothColours) {
    for (const float fillRatio : {0.0f, 9.2f, 50.0f, 100.0f}) {
        SCOPED_TRACE(fillRatio);
        Evaluation e;
        e.fillRatio = fillRatio;
        e.addColorAndRatio({1, 0, 0, 1}, 1.0f);
        onEvaluateComplete.invoke(e);
        frames(60 * 3 - 5);
        EXPECT_FLOAT_EQ(screen.fillShown->sizeDelta().x, 0.0f) << "nothing before the bar starts to grow";
        frames(60 * 2 + 20);
        const float track = static_cast<RectTransform*>(screen.fillShown->parent())->sizeDelta().x;
        EXPECT_NEAR(screen.fillShown->sizeDelta().x / track, fillRatio * 0.01f, 0.002f);
        const auto texts = screen.fillShown->gameObject().getComponentsInChildren<Text>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text(), FillChecker::formatPercent(fillRatio));
        EXPECT_EQ(texts[0]->text(), screen.fill->_fillText->text());
    }
}

} // namespace
