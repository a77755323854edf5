// Scoring a dipped object: which texels count, the tolerance, the mask-to-dye step, the pouring
// ratios, the frame budget and the single read-back.
#include "EvaluateFixture.h"

#include "engine/core/Log.h"
#include "painting/ColorUtility.h"

#include <cmath>
#include <limits>

using engine::Color;

namespace {

auto everywhere = [](int, int) { return true; };

TEST_F(EvaluateFixture, aTexelExactlyAtTheToleranceDoesNotMatch) {
    makeTank();
    stage({{TEAL, 1.0f}}, 32, everywhere, {1.0f});
    paintDye(LILAC);
    const float distance = ColorUtility::deltaEDifference(LILAC, TEAL);
    ASSERT_EQ(evaluator->getClosestColor(LILAC), distance);

    evaluator->tolerance = distance;
    ASSERT_NE(evaluate(), nullptr);
    EXPECT_EQ(results.back().fillRatio, 0.0f);

    evaluator->tolerance = std::nextafter(distance, std::numeric_limits<float>::infinity());
    ASSERT_NE(evaluate(), nullptr);
    EXPECT_EQ(results.back().fillRatio, 100.0f);
}

TEST_F(EvaluateFixture, offObjectTexelsDoNotCountAndUndyedOnesCountAgainst) {
    makeTank();
    // The left half of the mask is the object; there, rows below 8 hold no dye (alpha 0.1).
    // The right half holds a far colour, which must not lower the score.
    stage({{LILAC, 1.0f}}, 32, [](int x, int) { return x < 16; }, {1.0f});
    paintDye([](int x, int y) {
        if (x >= 16) return ORANGE;
        return y < 8 ? LILAC.withAlpha(0.1f) : LILAC;
    });
    const Evaluation* result = evaluate();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->fillRatio, 75.0f);
}

TEST_F(EvaluateFixture, aMaskHalfTheDyeSizeSamplesEveryOtherTexelColumnByColumn) {
    makeTank(512);
    // On the object: mask columns below 128. The dye matches only at even coordinates left of
    // 256, so any other step, offset or a swap of rows and columns misses some texels.
    stage({{TEAL, 1.0f}}, 256, [](int i, int) { return i < 128; }, {1.0f});
    paintDye([](int x, int y) { return x % 2 == 0 && y % 2 == 0 && x < 256 ? TEAL : ORANGE; });
    const Evaluation* result = evaluate(20);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->fillRatio, 100.0f);
}

TEST_F(EvaluateFixture, aMaskWithNoOpaqueTexelScoresFillZero) {
    makeTank();
    stage({{LILAC, 1.0f}}, 32, [](int, int) { return false; }, {1.0f});
    paintDye(LILAC);
    const Evaluation* result = evaluate();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->fillRatio, 0.0f);
}

struct RatioCase {
    const char* name;
    std::vector<ColorRatio> targets;
    std::vector<float> seconds;
    std::vector<float> ratios; // per active target, in order
};

TEST_F(EvaluateFixture, pouringRatiosCompareTimeSharesWithTargetShares) {
    const Color hidden = ORANGE.withAlpha(0.0f);
    const std::vector<RatioCase> cases = {
        // Lilac asked a quarter, poured half (time on the hidden colour counts in the total).
        {"twice and never", {{LILAC, 1.0f}, {TEAL, 3.0f}, {hidden, 1.0f}}, {2.0f, 0.0f, 2.0f}, {2.0f, 0.0f}},
        {"as ordered", {{LILAC, 1.0f}, {TEAL, 3.0f}}, {1.0f, 3.0f}, {1.0f, 1.0f}},
        {"nothing poured", {{LILAC, 1.0f}, {TEAL, 3.0f}}, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"no positive weight", {{LILAC, 0.0f}, {TEAL, 0.0f}}, {1.0f, 1.0f}, {0.0f, 0.0f}},
        {"asked at weight 0: not poured, poured", {{LILAC, 0.0f}, {TEAL, 1.0f}, {ORANGE, 0.0f}}, {0.0f, 1.0f, 1.0f},
         {0.0f, 0.5f, std::numeric_limits<float>::infinity()}},
    };
    makeTank();
    paintDye(LILAC);
    for (const RatioCase& c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.targets, 32, everywhere, c.seconds);
        const Evaluation* result = evaluate();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->colorRatioDict.size(), c.ratios.size());
        std::size_t k = 0;
        for (const auto& [color, ratio] : result->colorRatioDict) {
            EXPECT_EQ(color, c.targets[k].color);
            EXPECT_FLOAT_EQ(ratio, c.ratios[k]);
            ++k;
        }
    }
}

TEST_F(EvaluateFixture, aGoalColourWithoutPouringTimeEndsWithoutResult) {
    makeTank();
    PaintableObject& record = stage({{LILAC, 1.0f}}, 32, everywhere, {1.0f});
    record.targetColors.push_back({TEAL, 1.0f}); // the bar was set up before this colour existed
    evaluator->setupPaintableObject(record);
    paintDye(LILAC);
    engine::LogCapture log;
    engine::Log::setEnabled(true); // the game manager silenced it
    EXPECT_EQ(evaluate(), nullptr);
    EXPECT_EQ(log.count("no time for goal colour"), 1);
    EXPECT_FALSE(evaluator->isEvaluating());
}

// 64² = 4096 on-object texels: the walk breaks after the 4000th, unless that one is undyed.
TEST_F(EvaluateFixture, eachFrameWalksFourThousandDyedTexelsFromOneReadBack) {
    makeTank(64);
    stage({{LILAC, 1.0f}}, 64, everywhere, {1.0f});
    paintDye(LILAC);
    evaluator->evaluateDyeWithColor();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(evaluator->isEvaluating());
    paintDye(ORANGE); // the live liquid changes after the read-back
    frames();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.back().fillRatio, 100.0f);

    // Texel 3999 of the walk (column 62, row 31) is undyed: no break there, all in one frame.
    paintDye([](int x, int y) { return x == 62 && y == 31 ? Color::clear() : LILAC; });
    evaluator->evaluateDyeWithColor();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FLOAT_EQ(results.back().fillRatio, 100.0f * 4095.0f / 4096.0f);
}

TEST_F(EvaluateFixture, aNewEvaluationAbandonsTheRunningOne) {
    makeTank(64);
    stage({{LILAC, 1.0f}}, 64, everywhere, {1.0f});
    paintDye(LILAC);
    int started = 0;
    evaluator->_onEvaluate.bind([&] { ++started; });
    evaluator->evaluateDyeWithColor();
    paintDye(ORANGE);
    evaluator->evaluateDyeWithColor();
    frames(3);
    EXPECT_EQ(started, 2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.back().fillRatio, 0.0f);
}

TEST_F(EvaluateFixture, goalsAreTheActiveTargetsAndTheClosestIsTheirSmallestDifference) {
    makeTank();
    EXPECT_EQ(evaluator->getClosestColor(LILAC), std::numeric_limits<float>::max());
    stage({{LILAC, 1.0f}, {ORANGE.withAlpha(0.0f), 2.0f}, {TEAL, 3.0f}}, 32, everywhere);
    ASSERT_EQ(evaluator->goalColors().size(), 2u);
    EXPECT_EQ(evaluator->goalColors().begin()->first, LILAC);
    const Color probe{0.2f, 0.4f, 0.6f, 0.3f};
    EXPECT_EQ(evaluator->getClosestColor(probe),
              std::min(ColorUtility::deltaEDifference(probe, LILAC), ColorUtility::deltaEDifference(probe, TEAL)));
}

} // namespace
