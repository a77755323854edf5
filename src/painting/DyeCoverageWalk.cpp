/*
 * Counts, in slices, how many opaque mask texels carry dye close enough to a goal colour. The
 * position and both counts live in members, so run() can return in mid-column and the next call
 * carries on from there; fillRatio() turns the counts into a percentage.
 */
#include "painting/DyeCoverageWalk.h"

#include "painting/ColorUtility.h"

#include <limits>

DyeCoverageWalk::DyeCoverageWalk(std::span<const engine::Color> mask, int maskWidth, const float* dye,
                                 int dyeResolution, std::span<const glm::vec3> goalLabs, float tolerance)
    : _mask(mask), _maskWidth(maskWidth), _dye(dye), _dyeResolution(dyeResolution),
      _step(maskWidth > 0 ? dyeResolution / maskWidth : 0), _goalLabs(goalLabs), _tolerance(tolerance) {}

bool DyeCoverageWalk::run() {
    while (_column < _maskWidth) {
        // Copied before the advance, so every exit below leaves the members on the next texel to
        // visit.
        const int i = _column, j = _row;
        if (++_row == _maskWidth) {
            _row = 0;
            ++_column;
        }
        if (!(_mask[static_cast<std::size_t>(j * _maskWidth + i)].a > 0.0f)) continue; // off the object
        ++_total;
        const float* texel = _dye + 4 * (static_cast<std::size_t>(_step * i) +
                                         static_cast<std::size_t>(_step * j) * static_cast<std::size_t>(_dyeResolution));
        if (texel[3] < UNDYED_ALPHA) continue;
        const engine::Color dyed(texel[0], texel[1], texel[2], texel[3]);
        if (closestDistance(ColorUtility::rgbToCieLAB(dyed), _goalLabs) < _tolerance) ++_matching;
        // Undyed texels have left the loop body above, so if texel 4000 is undyed the next
        // possible break is at 8000. The position has already advanced, so finished() is true when
        // this was the last texel.
        if (_total % TEXELS_PER_FRAME == 0) return finished();
    }
    return true;
}

float DyeCoverageWalk::fillRatio() const {
    if (_total == 0) return 0.0f;
    return 100.0f * static_cast<float>(_matching) / static_cast<float>(_total);
}

float DyeCoverageWalk::closestDistance(const glm::vec3& lab, std::span<const glm::vec3> goalLabs) {
    float best = std::numeric_limits<float>::max();
    for (const glm::vec3& goal : goalLabs) {
        const float d = ColorUtility::labDifference(lab, goal);
        if (d < best) best = d;
    }
    return best;
}
