// The pour's displays as the game scene wires them: set up from the order, the pour-time bar
// laying out from the pour, hidden on the title.
#include "painting/StageUiFixture.h"

#include "engine/core/GameObject.h"
#include "painting/ColorFill.h"
#include "painting/ColorFillUIManager.h"
#include "painting/ColorListManager.h"
#include "painting/ColorListUIManager.h"
#include "painting/ColorRatioUI.h"
#include "painting/ColorRatioUIManager.h"
#include "scene/PourHud.h"

using namespace engine;

// Steps the game state from title to order to pour and checks after each change what the bound
// displays did. The HUD is built and bound before the order starts, because its displays are
// filled by the state changes.
TEST_F(StageUiFixture, PourHudFollowsTheGameStateFromOrderToPour) {
    addStage({{RED, 1}, {BLUE, 3}, {HIDDEN, 1}}, {1, 0});
    playStage(0);
    PourHud hud = buildPourHud(*canvas);
    bindPourHudToGameState(hud);
    frames();
    Canvas& hudCanvas = *hud.root->gameObject().getComponent<Canvas>();
    EXPECT_FALSE(hudCanvas.enabled()) << "hidden on the title";

    manager().gameState.setValue(GameState::ORDER);
    frames();
    EXPECT_TRUE(hudCanvas.enabled());
    EXPECT_EQ(hud.swatches->colorLists().size(), 3u);
    EXPECT_EQ(hud.turnList->colorLists().size(), 2u);
    const float bar = hud.colorRatio->totalWidth();
    EXPECT_FLOAT_EQ(bar, 900.0f) << "the bar took its own width before the order";
    // The hidden colour takes no share: weights 1 and 3 leave blue 3/4 of the bar, 675 of 900
    // units, less the end margin.
    EXPECT_FLOAT_EQ(hud.colorRatio->colorRatios().back()->rect().sizeDelta().x, bar * 0.75f - ColorRatioUI::END_MARGIN);
    EXPECT_FALSE(hud.colorFill->isCalculating());

    manager().gameState.setValue(GameState::INGAME);
    EXPECT_TRUE(hud.colorFill->isCalculating());
    for (int i = 0; i < 30; ++i) {
        hud.colorFill->addTimeOnColor(BLUE);
        frames();
    }
    manager().proceedStep();
    frames(2);
    // Index 1 is blue's place among the target colours, not in the turn list, where it comes
    // first. Only blue was given time, so its goal is the full width.
    const ColorFill& blue = *hud.colorFill->colorFills().at(1);
    EXPECT_FLOAT_EQ(blue.goalWidth, hud.colorFill->totalWidth());
}
