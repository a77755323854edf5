#pragma once
// StarsManager — the result's star row and the coin reward it sets.
//
// Three stars, less one for any colour poured off its share (a ratio more than
// RATIO_TOLERANCE from 1, however many colours), less one for a fill below MIN_FILL_PERCENT:
//
//   ratios all within 0.4 of 1 | fill ≥ 60 | stars | reward
//   yes                        | yes       | 3     | 41
//   yes                        | no        | 2     | 34
//   no                         | yes       | 2     | 34
//   no                         | no        | 1     | 27
//
// The stars light at 3, 3.5 and 4 s after the evaluation; the reward (7 × stars + 20) goes to
// CoinEarned's newAmt at once, before its roll.
#include "engine/core/Component.h"

#include <vector>

class CoinEarned;
class Evaluation;
class Star;

class StarsManager : public engine::Component {
public:
    static constexpr float RATIO_TOLERANCE = 0.4f;
    static constexpr float MIN_FILL_PERCENT = 60.0f;
    static constexpr float FIRST_STAR_SECONDS = 3.0f;
    static constexpr float STAR_INTERVAL_SECONDS = 0.5f;

    std::vector<Star*> _stars; // scene-set, at least three, in display order
    CoinEarned* _ce = nullptr; // scene-set

    void onEvaluation(const Evaluation& eval);

    // The stars an evaluation earns (1 to 3) and the coins they pay before any VIP factor.
    static int starsFor(const Evaluation& eval);
    static int rewardFor(int stars) { return 7 * stars + 20; }
};
