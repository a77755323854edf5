// The result screen's displays: stars and the reward they set, the colour checks, the fill bar,
// each with its timing.
#include "support/UiFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "economy/CoinEarned.h"
#include "engine/ui/Text.h"
#include "painting/ColorChecker.h"
#include "painting/ColorCheckerManager.h"
#include "painting/Evaluation.h"
#include "painting/FillChecker.h"
#include "painting/Star.h"
#include "painting/StarsManager.h"

#include <cmath>

using namespace engine;

namespace {

constexpr Color RED{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color BLUE{0.1f, 0.2f, 0.9f, 1.0f};
constexpr Color YELLOW{1.0f, 0.85f, 0.1f, 1.0f};

// Pairs ratios[k] with colours[k], so the first ratio belongs to RED, the second to BLUE and the
// third to YELLOW. There are three colours, so a list may hold at most three ratios; an empty one
// gives an evaluation with a fill and no colours.
Evaluation evaluation(float fill, std::vector<float> ratios) {
    const Color colours[] = {RED, BLUE, YELLOW};
    Evaluation e;
    e.fillRatio = fill;
    for (std::size_t k = 0; k < ratios.size(); ++k) e.addColorAndRatio(colours[k], ratios[k]);
    return e;
}

// A row of three stars wired by hand as the screen would have them. Each star is an unlit image
// carrying the sound source and the Star component, plus a separate lit image beside it under the
// row.
struct ResultDisplays : UiFixture {
    std::vector<Star*> stars;
    StarsManager* row = nullptr;
    CoinEarned* reward = nullptr;

    ResultDisplays() {
        auto& rowRt = RectTransform::create("Stars", canvas);
        row = &rowRt.gameObject().addComponent<StarsManager>();
        for (int i = 0; i < 3; ++i) {
            auto& unlit = RectTransform::create("Star", &rowRt);
            unlit.gameObject().addComponent<Image>();
            auto& source = unlit.gameObject().addComponent<AudioSource>();
            // The samples are all zero because the tests only ask whether the source is playing.
            // The clip must outlast the tenth of a second or so between a star lighting and the
            // check.
            source.setClip(std::make_shared<AudioClip>("Star", std::vector<float>(44100, 0.0f)));
            auto& lit = RectTransform::create("StarOn", &rowRt).gameObject().addComponent<Image>();
            lit.setEnabled(false);
            Star& star = unlit.gameObject().addComponent<Star>();
            star._onImage = &lit;
            stars.push_back(&star);
        }
        row->_stars = stars;
        auto& label = RectTransform::create("Reward", canvas);
        label.gameObject().addComponent<Text>();
        reward = &label.gameObject().addComponent<CoinEarned>();
        row->_ce = reward;
    }
    // Turns seconds into whole frames at 60 a second, so 2.9 becomes 174. Rounding matters: a
    // plain cast would lose a frame whenever the product lands just below a whole number.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    float litScale(int i) const { return stars[static_cast<std::size_t>(i)]->_onImage->transform().localScale().x; }
    bool sounding(int i) const { return stars[static_cast<std::size_t>(i)]->getComponent<AudioSource>()->isPlaying(); }
};

// The table pins two independent deductions from three stars: one for a fill below 60, one if the
// ratio test fails for at least one colour. Fill 59.9 with ratios 0 and 1 loses both and leaves 1;
// three colours off at fill 100 still lose only one and leave 2.
TEST_F(ResultDisplays, starsAndRewardFollowTheRatiosAndTheFill) {
    struct Case {
        const char* name;
        float fill;
        std::vector<float> ratios;
        int stars;
    };
    // These two are neighbouring floats, and 0.4 as a float lies between their distances from 1. A
    // limit moved by even one step of this size would flip one of the two cases.
    const float justInside = 0.6f;                            // |1 − r| = 0.39999998
    const float justOutside = std::nextafter(0.6f, 0.0f);     // |1 − r| = 0.40000004
    const Case cases[] = {
        {"all as ordered, fill 60 exactly", 60.0f, {1.0f, 1.0f}, 3},
        {"all as ordered, fill 59.9", 59.9f, {1.0f, 1.0f}, 2},
        {"one colour never poured", 60.0f, {1.0f, 0.0f}, 2},
        {"never poured and fill 59.9", 59.9f, {0.0f, 1.0f}, 1},
        {"several colours off cost one star", 100.0f, {0.0f, 2.0f, 0.2f}, 2},
        {"just inside the ratio test", 80.0f, {justInside}, 3},
        {"just outside the ratio test", 80.0f, {justOutside}, 2},
        {"nothing poured at all", 100.0f, {0.0f, 0.0f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Evaluation e = evaluation(c.fill, c.ratios);
        EXPECT_EQ(StarsManager::starsFor(e), c.stars);
        // The same row takes every case in turn, so an evaluation has to replace the reward left
        // by the one before.
        row->onEvaluation(e);
        // No frame has run, so the amount must be set during the call itself. Three stars give 7 *
        // 3 + 20 = 41.
        EXPECT_EQ(reward->newAmt, 7 * c.stars + 20);
    }
    EXPECT_EQ(StarsManager::rewardFor(3), 41);
    EXPECT_EQ(StarsManager::rewardFor(2), 34);
    EXPECT_EQ(StarsManager::rewardFor(1), 27);
}

// Star i lights at 3 + 0.5 * i seconds. The checks sit about a tenth of a second either side of
// those moments, so changing a delay means moving the waits too.
TEST_F(ResultDisplays, earnedStarsLightAtThreeThreeAndAHalfAndFourSecondsWithTheirSound) {
    // The switch is static and outlives the fixture, so the test sets it before relying on sound
    // and turns it on again at the end.
    SoundEventPlayer::enabled = true;
    row->onEvaluation(evaluation(80.0f, {1.0f, 0.0f})); // two stars
    // The lit image of an earned star is enabled at once but kept at scale 0 until its moment; the
    // third star is not earned, so its image stays off.
    EXPECT_TRUE(stars[0]->_onImage->enabled());
    EXPECT_FALSE(stars[2]->_onImage->enabled());
    seconds(2.9);
    EXPECT_EQ(litScale(0), 0.0f);
    EXPECT_NE(stars[0]->transform().localScale().x, 1.0f); // the unlit star goes from 2.5 s
    EXPECT_FALSE(sounding(0));
    // Now at 3.1 s: the first star has begun and the second still waits for 3.5 s.
    seconds(0.2);
    EXPECT_GT(litScale(0), 0.0f);
    EXPECT_TRUE(sounding(0));
    EXPECT_EQ(litScale(1), 0.0f);
    EXPECT_FALSE(sounding(1));
    seconds(0.5);
    EXPECT_TRUE(sounding(1));
    // Now at 5.1 s, when both earned stars have finished. Their lit images are at full size and
    // the first unlit star has shrunk away, while the unearned third keeps its unlit star.
    seconds(1.5);
    EXPECT_FLOAT_EQ(litScale(0), 1.0f);
    EXPECT_FLOAT_EQ(litScale(1), 1.0f);
    EXPECT_FLOAT_EQ(stars[0]->transform().localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(stars[2]->transform().localScale().x, 1.0f);
    EXPECT_FALSE(sounding(2));

    // Hiding the row puts every star back to unlit.
    row->gameObject().setActive(false);
    row->gameObject().setActive(true);
    EXPECT_FALSE(stars[0]->_onImage->enabled());
    EXPECT_FLOAT_EQ(stars[0]->transform().localScale().x, 1.0f);

    // The sound switch silences them.
    SoundEventPlayer::enabled = false;
    row->onEvaluation(evaluation(80.0f, {1.0f}));
    // At 3.2 s the first star is already growing, so the silence comes from the switch and not
    // from looking too early.
    seconds(3.2);
    EXPECT_GT(litScale(0), 0.0f);
    EXPECT_FALSE(sounding(0));
    SoundEventPlayer::enabled = true;
}

struct Checkers : UiFixture {
    ColorCheckerManager* manager = nullptr;
    Checkers() {
        auto& rt = RectTransform::create("Checkers", canvas);
        // The manager gets its swatches from this factory, which builds the mark as a child of the
        // swatch and hands both to the ColorChecker.
        manager = &rt.gameObject().addComponent<ColorCheckerManager>([](Transform* parent) -> GameObject& {
            auto& swatch = RectTransform::create("Checker", parent);
            auto& image = swatch.gameObject().addComponent<Image>();
            auto& mark = RectTransform::create("Check", &swatch);
            mark.gameObject().addComponent<Image>();
            auto& checker = swatch.gameObject().addComponent<ColorChecker>();
            checker._colorImage = &image;
            checker._checkMark = &mark.gameObject();
            return swatch.gameObject();
        });
    }
    ColorChecker& checker(int k) const { return *manager->colorCheckers().at(static_cast<std::size_t>(k)); }
    GameObject& mark(int k) const { return *checker(k)._checkMark; }
};

TEST_F(Checkers, eachColourGetsASwatchCheckedWhenItsRatioIsWithinThreshold) {
    // Distances from 1 are 0.2, 1 and 0.39999998, so the first and third colours pass and the
    // second does not.
    manager->setupColorCheckers(evaluation(90.0f, {1.2f, 0.0f, 0.6f}));
    ASSERT_EQ(manager->colorCheckers().size(), 3u);
    EXPECT_EQ(checker(0)._colorImage->color(), RED);
    EXPECT_EQ(checker(2)._colorImage->color(), YELLOW);
    EXPECT_TRUE(mark(0).activeSelf());
    EXPECT_FALSE(mark(1).activeSelf()); // never poured
    EXPECT_TRUE(mark(2).activeSelf());
    // Marks pop in colour order from 0.3 s, half a second apart.
    frames(17);
    // Frame 17 is 0.283 s and frame 19 is 0.317 s, one on each side of the 0.3 s start.
    EXPECT_EQ(mark(0).transform().localScale().x, 0.0f);
    frames(2);
    EXPECT_GT(mark(0).transform().localScale().x, 0.0f);
    EXPECT_EQ(mark(2).transform().localScale().x, 0.0f);
    // Frame 139 is about 2.3 s, past the latest start a third mark can have: 0.3 s plus two gaps
    // of half a second.
    frames(60 + 60);
    EXPECT_GT(mark(2).transform().localScale().x, 0.0f);
    frames(60);
    EXPECT_FLOAT_EQ(mark(0).transform().localScale().x, 1.0f);

    // A ratio just outside the threshold is not checked; the unused third swatch goes away.
    manager->setupColorCheckers(evaluation(90.0f, {std::nextafter(0.6f, 0.0f), 1.0f}));
    // Swatches are reused between evaluations: the third is deactivated and stays in the list, and
    // the first two must drop their old marks, since here their results swap.
    EXPECT_EQ(manager->colorCheckers().size(), 3u);
    EXPECT_FALSE(mark(0).activeSelf());
    EXPECT_TRUE(mark(1).activeSelf());
    EXPECT_TRUE(checker(1).gameObject().activeSelf());
    EXPECT_FALSE(checker(2).gameObject().activeSelf());
    // The active swatches are a centred row.
    const float x0 = static_cast<RectTransform&>(checker(0).transform()).anchoredPosition().x;
    const float x1 = static_cast<RectTransform&>(checker(1).transform()).anchoredPosition().x;
    // Mirrored positions show the row is centred; the next check rules out both sitting at 0 and
    // fixes the order from left to right.
    EXPECT_FLOAT_EQ(x0, -x1);
    EXPECT_LT(x0, x1);
}

struct FillBar : UiFixture {
    FillChecker* checker = nullptr;
    RectTransform* bar = nullptr;
    Text* label = nullptr;
    int completed = 0, started = 0;
    FillBar() {
        bar = &RectTransform::create("Bar", canvas);
        bar->gameObject().addComponent<Image>();
        auto& text = RectTransform::create("Percent", canvas);
        label = &text.gameObject().addComponent<Text>();
        checker = &RectTransform::create("FillChecker", canvas).gameObject().addComponent<FillChecker>();
        checker->_rt = bar;
        checker->_fillText = label;
        checker->_onFillComplete.bind([this] { ++completed; });
    }
};

TEST_F(FillBar, growsToTheFillAndCountsItWithOneDecimal) {
    checker->_onFillStart.bind([this] { ++started; });
    // A text is put in first so that the empty label below proves it was cleared.
    label->setText("placeholder");
    checker->fillBarAndTest(evaluation(50.0f, {}));
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(bar->sizeDelta(), glm::vec2(40.0f, 193.0f));
    // Frame 181 is just past 3 s, when the bar has started to grow from its resting width of 40.
    frames(180 + 1);
    EXPECT_GT(bar->sizeDelta().x, 40.0f);
    frames(59);
    EXPECT_EQ(started, 1); // at 4 s
    EXPECT_EQ(completed, 0);
    frames(42);
    EXPECT_EQ(completed, 1); // at 4.7 s
    EXPECT_EQ(label->text(), "50.0%");
    frames(20);
    // Half way between the end widths of 60 and 840: 60 + 0.5 * 780 = 450.
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 450.0f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().y, 193.0f);
}

TEST_F(FillBar, emptyAndFullEndAtTheirWidths) {
    // The second pass reuses the bar and label as the first left them, so a new evaluation must
    // also work on a finished display.
    for (float fill : {0.0f, 100.0f}) {
        checker->fillBarAndTest(evaluation(fill, {}));
        frames(5 * 60 + 10);
        // An empty fill still ends at 60, wider than the 40 the bar starts from.
        EXPECT_FLOAT_EQ(bar->sizeDelta().x, fill == 0.0f ? 60.0f : 840.0f);
        EXPECT_EQ(label->text(), fill == 0.0f ? "0.0%" : "100.0%");
    }
    // The decimal is rounded, not cut: cutting would give 66.6%.
    EXPECT_EQ(FillChecker::formatPercent(66.66f), "66.7%");
}

} // namespace
