#pragma once
// PourHud — the pour's on-screen displays, as the scene editor would lay them out for the
// 1080 × 1920 reference: the order card at the top (the order's swatches, the target-ratio bar
// and, under it, the pour-time bar) and the turn list under the tank.
//
//   PourHud hud = buildPourHud(canvas);   // once, on a full-screen canvas
//   hud.setupForStage();                  // the stage's record is current (the order), and
//                                         // the HUD has had a frame: the bars take their widths then
//   hud.colorFill->startCalculatingWidth();   // pouring begins
//
// bindPourHudToGameState does the last two from the game state, as the game scene wants them.
#include "engine/core/Transform.h"

class ColorFillUIManager;
class ColorListManager;
class ColorListUIManager;
class ColorRatioUIManager;
class TopPanelTweener;

namespace engine { class RectTransform; }

struct PourHud {
    engine::RectTransform* root = nullptr; // everything below, stretched over the canvas
    ColorFillUIManager* colorFill = nullptr;
    ColorRatioUIManager* colorRatio = nullptr;
    ColorListManager* swatches = nullptr;
    ColorListUIManager* turnList = nullptr;
    // The order card and the turn dock: out of sight while the phone takes the order, in with the pour.
    TopPanelTweener* orderCard = nullptr;
    TopPanelTweener* turnDock = nullptr;

    // The target-ratio bar, the swatches and the turn list for the current stage's record.
    void setupForStage() const;
};

// Builds the displays under `canvas`.
PourHud buildPourHud(engine::RectTransform& canvas);
// The order's swatch row alone (the phone shows the order's colours too), 600 units wide at the
// centre of `parent`; `alignment` places the swatches in it (0 left, 0.5 centred, 1 right).
ColorListManager& buildOrderSwatches(engine::Transform& parent, float swatchSize, float alignment = 0.5f);
// Shows the displays from the order to the dip, set up from the order on, the pour-time bar
// laying out from the pour on; hidden on the title and the results. The card and the dock slide
// in as the pour begins.
void bindPourHudToGameState(const PourHud& hud);
