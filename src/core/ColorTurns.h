#pragma once
// ColorTurns — following the colour turns of the current stage, for everything that switches
// colour as the step counter advances (the dye splatter, the pouring-time recorder).
//
//   _splatterDisposable = followColorTurns([this](const engine::Color& c) { _paintColor = c; },
//                                          [this] { beginStirring(); });
#include "core/PaintableObject.h"
#include "engine/core/Color.h"
#include "engine/reactive/Subscription.h"

#include <functional>

// The colour poured at `step` of `stage`: targetColors[colorTurns[step]]. A step outside the
// turns, or a turn naming no target colour (the loader refuses both), gives transparent black,
// which pours force only.
engine::Color colorOfTurn(const PaintableObject& stage, int step);

// Subscribes to GameManager's currentStep while it is below maxSteps: `onTurn` gets the colour of
// each step, the current one at once; `onAllPoured` runs once when the counter reaches maxSteps
// (at once for a stage without turns), and the subscription ends there.
engine::Subscription followColorTurns(std::function<void(const engine::Color&)> onTurn,
                                      std::function<void()> onAllPoured);
