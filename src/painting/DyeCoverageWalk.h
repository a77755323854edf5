#pragma once
// DyeCoverageWalk — the evaluation's sampling loop as a resumable walk, so a frame handles a
// fixed budget of texels and the loop can be measured without a frame around it.
//
//   DyeCoverageWalk walk(mask, maskWidth, dye, dyeResolution, goalLabs, tolerance);
//   while (!walk.run()) co_await engine::nextFrame();
//   float fill = walk.fillRatio();
//
// The walk visits the mask column by column (outer loop over x, inner over y). A mask texel with
// alpha 0 is off the object and not counted. An on-object texel is compared with the dye texel at
// (step × x, step × y), step = dyeResolution / maskWidth (integer division): a dye texel with
// alpha below UNDYED_ALPHA counts against the fill; one closer than `tolerance` (strictly) to a
// goal colour counts for it. `run` returns at the first dyed texel that brings the count to a
// multiple of TEXELS_PER_FRAME, so each call handles about that many texels.
//
// The walk reads the caller's arrays and allocates nothing; they must outlive it.
#include "engine/core/Color.h"

#include <glm/vec3.hpp>

#include <span>

class DyeCoverageWalk {
public:
    static constexpr int TEXELS_PER_FRAME = 4000;
    static constexpr float UNDYED_ALPHA = 0.2f;

    // `mask`: maskWidth² texels, rows from the bottom. `dye`: RGBA floats of dyeResolution² texels,
    // rows from the bottom. `goalLabs`: the goal colours in L*a*b*, in goal order. The caller
    // checks maskWidth ≤ dyeResolution.
    DyeCoverageWalk(std::span<const engine::Color> mask, int maskWidth, const float* dye, int dyeResolution,
                    std::span<const glm::vec3> goalLabs, float tolerance);

    // Walks on to the next frame break or the end; returns true once the whole mask is walked.
    bool run();
    bool finished() const { return _column >= _maskWidth; }

    int total() const { return _total; }
    int matching() const { return _matching; }
    // Percent of counted texels that matched; 0 when the mask has no opaque texel.
    float fillRatio() const;

    // The smallest ΔE*ab from `lab` to any goal colour; the largest finite float without goals.
    static float closestDistance(const glm::vec3& lab, std::span<const glm::vec3> goalLabs);

private:
    std::span<const engine::Color> _mask;
    int _maskWidth;
    const float* _dye;
    int _dyeResolution;
    int _step;
    std::span<const glm::vec3> _goalLabs;
    float _tolerance;
    int _column = 0;
    int _row = 0;
    int _total = 0;
    int _matching = 0;
};
