// Pouring on the real input path: pointer events through the input layer, the camera's ray into
// the tank's collider, splats into a small fluid, time on the pour-time bar, the step counter.
#include "PourFixture.h"

using Kind = engine::PointerEvent::Kind;

TEST_F(PourFixture, eachPourAdvancesTheStepByOneAndCreditsItsTurnsColour) {
    build();
    stroke({0.3f, 0.3f}, {0.7f, 0.4f});
    EXPECT_EQ(gm->currentStep.value(), 1);
    // The down's frame, then one frame per move (each moves far more than a scaled pixel).
    EXPECT_NEAR(timeOn(red), 21.0f * static_cast<float>(DT), 1e-4f);
    EXPECT_EQ(timeOn(green), 0.0f);
    EXPECT_EQ(engine::Haptics::lightImpactCount(), 1);
    EXPECT_EQ(engine::SoundEventPlayer::playCount("Splash"), 1);
    EXPECT_GT(dyeMax(), 0.5f);

    stroke({0.5f, 0.6f}, {0.5f, 0.6f}, 30); // held still: poured, but only its first frame earns time
    EXPECT_EQ(gm->currentStep.value(), 2);
    EXPECT_NEAR(timeOn(green), static_cast<float>(DT), 1e-6f);
}

TEST_F(PourFixture, aFingerThatWentDownOnTheUiOrOffTheTankNeverPours) {
    struct Case { const char* what; glm::vec2 downAt; bool panel; };
    build();
    const glm::vec2 offTheTank(270.0f, 40.0f); // below the tank, near the screen's bottom
    for (const Case& c : {Case{"on a panel over the tank", screenOf({0.5f, 0.5f}), true}, Case{"off the tank", offTheTank, false}}) {
        SCOPED_TRACE(c.what);
        if (c.panel) addPanelOverTheTank();
        pointer(Kind::Down, c.downAt);
        frames(1);
        for (int i = 0; i < 20; ++i) { // slides onto the open tank
            pointer(Kind::Move, screenOf({0.12f + 0.01f * static_cast<float>(i), 0.15f}));
            frames(1);
        }
        pointer(Kind::Up, screenOf({0.3f, 0.15f}));
        frames(1);
        EXPECT_EQ(gm->currentStep.value(), 0);
        EXPECT_EQ(timeOn(red), 0.0f);
        EXPECT_EQ(engine::Haptics::lightImpactCount(), 0);
        EXPECT_EQ(dyeMax(), 0.0f);
    }
}

TEST_F(PourFixture, disablingTouchDuringAPourDropsItWithoutAStep) {
    build();
    stroke({0.3f, 0.3f}, {0.6f, 0.3f}, 10, false);
    EXPECT_TRUE(rig.drawController->hasStarted());
    rig.drawController->disableTouch();
    EXPECT_FALSE(rig.drawController->hasStarted());
    pointer(Kind::Up, screenOf({0.6f, 0.3f}));
    frames(1);
    EXPECT_EQ(gm->currentStep.value(), 0);

    rig.drawController->enableTouch();
    rig.drawController->enableTouch(); // twice: still one set of handlers
    stroke({0.3f, 0.3f}, {0.6f, 0.3f}, 10);
    EXPECT_EQ(gm->currentStep.value(), 1);
}

TEST_F(PourFixture, afterTheLastTurnStrokesStirEarnNoTimeAndTheStickFollowsOnlyInsideTheInnerArea) {
    build({0, 1});
    const glm::vec3 parked = rig.stirrer->parkedPosition;
    stroke({0.04f, 0.2f}, {0.04f, 0.8f}); // the outer tenth, pouring: time, but no stick
    EXPECT_GT(timeOn(red), 0.2f);
    stroke({0.5f, 0.5f}, {0.6f, 0.5f});
    EXPECT_EQ(gm->currentStep.value(), 2);
    EXPECT_TRUE(rig.stirrer->gameObject().activeSelf()) << "stirring has begun: the stick came in";
    EXPECT_EQ(rig.splatter->paintColor(), engine::Color::clear());
    frames(40);

    const float red0 = timeOn(red), green0 = timeOn(green), dye0 = dyeMax();
    stroke({0.95f, 0.2f}, {0.95f, 0.8f}, 20, false); // the outer tenth, stirring
    const glm::vec3 atTheEdge = rig.stirrer->transform().position();
    EXPECT_GT(std::abs(atTheEdge.x - 1.35f), 0.5f) << "the stick stays clear of the wall";
    stroke({0.95f, 0.8f}, {0.5f, 0.5f}, 20, false);
    EXPECT_NEAR(rig.stirrer->transform().position().x, 0.0f, 0.1f) << "inside: under the finger";
    EXPECT_NEAR(rig.stirrer->transform().position().z, 0.0f, 0.1f);
    pointer(Kind::Up, screenOf({0.5f, 0.5f}));
    frames(1);
    EXPECT_EQ(gm->currentStep.value(), 3) << "every lift still counts";
    EXPECT_EQ(timeOn(red), red0);
    EXPECT_EQ(timeOn(green), green0);
    EXPECT_LE(dyeMax(), dye0 + 1e-3f) << "stirring adds no dye";
    EXPECT_NE(atTheEdge, parked);
}

TEST_F(PourFixture, aStageWithoutTurnsIsStirringFromTheStart) {
    build({});
    EXPECT_TRUE(rig.stirrer->gameObject().activeSelf());
    stroke({0.4f, 0.4f}, {0.6f, 0.6f});
    EXPECT_EQ(gm->currentStep.value(), 1);
    EXPECT_EQ(dyeMax(), 0.0f);
    for (const auto& [color, seconds] : bar->getResults()) EXPECT_EQ(seconds, 0.0f);

    gm->gameState.setValue(GameState::EVLAUATE); // leaving the pour takes the stick away
    frames(40);
    EXPECT_FALSE(rig.stirrer->gameObject().activeSelf());
}
