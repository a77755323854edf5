/*
 * Turns an evaluation into a star count, then uses that count both to light the first stars of the
 * row and to set the coin reward.
 */
#include "painting/StarsManager.h"

#include "economy/CoinEarned.h"
#include "painting/Evaluation.h"
#include "painting/Star.h"

#include <cmath>

int StarsManager::starsFor(const Evaluation& eval) {
    int stars = 3;
    for (const auto& [color, ratio] : eval.colorRatioDict)
        if (std::abs(1.0f - ratio) > RATIO_TOLERANCE) {
            // Stopping at the first colour off its share keeps the colour penalty at one star: a
            // ratio of 1.5 gives 2, and a fill of 55 then makes it 1.
            stars = 2;
            break;
        }
    if (eval.fillRatio < MIN_FILL_PERCENT) stars -= 1;
    return stars;
}

void StarsManager::onEvaluation(const Evaluation& eval) {
    const int stars = starsFor(eval);
    for (int i = 0; i < stars && i < static_cast<int>(_stars.size()); ++i)
        if (_stars[static_cast<std::size_t>(i)])
            _stars[static_cast<std::size_t>(i)]->showStar(FIRST_STAR_SECONDS + STAR_INTERVAL_SECONDS * static_cast<float>(i));
    if (_ce) _ce->newAmt = rewardFor(stars);
}
