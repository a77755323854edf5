#pragma once
// Evaluation — the score of one dipped object, handed to the result displays when the
// evaluation ends (EvaluateResult's `_onEvaluateComplete`) and kept by none of them.
//
// `fillRatio` is the percentage (0..100) of the object's painted texels whose dye lies within
// tolerance of one of the ordered colours. `colorRatioDict` holds, per active ordered colour and
// in the order of the stage's target colours, its share of the pouring time divided by the share
// the customer asked for: 1 = as ordered, 0 = never poured (or nothing poured at all), 2 = twice
// the asked share, infinite for a colour asked at weight 0 yet poured. Never NaN.
#include "engine/core/Color.h"
#include "engine/core/EventHook.h"

class Evaluation {
public:
    float fillRatio = 0.0f;
    engine::ColorMap<float> colorRatioDict;

    // Adds one colour's ratio. A colour already present is a data error (the stage's target
    // colours are distinct): it is logged, the first entry stays and false is returned.
    bool addColorAndRatio(const engine::Color& color, float ratio);
};

// The evaluation-complete hook; its listeners are bound in the scene.
using EvaluateEvent = engine::EventHook<const Evaluation&>;
