#pragma once
// ResultsScreen — the result screen as the scene holds it: the wallet counter, the star row, and
// a card with the fill-percentage bar, the colour checks and the coin reward, whose coins fly to
// the wallet.
//
//   ResultsScreen results = ResultsScreen::build(canvas);
//   results.bind(evaluateResult._onEvaluateComplete);   // each evaluation drives the screen
//
// `bind` wires what an editor would: the evaluation feeds the heading, the stars (which set the
// reward), the checks and the fill bar; the fill bar's completion (4.7 s) rolls the coins. The
// roll is bound to a hook that fires once per evaluation, after the star row has written that
// evaluation's reward, so a VIP reward is never multiplied twice.
//
// In the game, `root` is active only while the results show: switching it off puts the stars back
// to unlit and drops coins still in flight, and switching it on shows a reward of "0" until the
// roll.
#include "painting/Evaluation.h"

namespace engine {
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class CoinAmtSetter;
class CoinEarned;
class ColorCheckerManager;
class FillChecker;
class StarsManager;

struct ResultsScreen {
    engine::RectTransform* root = nullptr;
    engine::RectTransform* walletCoin = nullptr; // where the coins fly to
    engine::Text* heading = nullptr;             // praise that follows the stars
    StarsManager* stars = nullptr;
    ColorCheckerManager* checkers = nullptr;
    FillChecker* fill = nullptr;
    engine::RectTransform* fillShown = nullptr;  // the green fill as drawn: the share of the track
    CoinEarned* reward = nullptr;
    CoinAmtSetter* wallet = nullptr;
    engine::ParticleSystem* coins = nullptr;

    // Builds the screen under `canvas` (a full-screen root canvas), stretched over it.
    static ResultsScreen build(engine::Transform& canvas);
    void bind(EvaluateEvent& onEvaluateComplete) const;
};
