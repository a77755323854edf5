/*
 * Keeps one ratio per colour; a repeated colour leaves the stored ratio unchanged and is reported
 * to the caller.
 */
#include "painting/Evaluation.h"

#include "engine/core/Log.h"

bool Evaluation::addColorAndRatio(const engine::Color& color, float ratio) {
    if (colorRatioDict.insert(color, ratio).second) return true;
    engine::Log::errorf("Evaluation: colour ({}, {}, {}, {}) is already scored", color.r, color.g, color.b, color.a);
    return false;
}
