/*
 * Moves a splat point toward the finger and hands its colour and movement to the FluidSimulation
 * on the same object, while the colour turns decide whether it pours or stirs.
 */
#include "fluid/FluidSplatter.h"

#include "core/ColorTurns.h"
#include "engine/core/Time.h"
#include "fluid/FluidSimUtility.h"

#include <glm/geometric.hpp>

void FluidSplatter::awake() { _fluidSim = getComponent<FluidSimulation>(); }

void FluidSplatter::enableSplatter() {
    _splatterDisposable = followColorTurns([this](const engine::Color& color) { _paintColor = color; },
                                           [this] { beginStirring(); });
}

void FluidSplatter::disableSplatter() {
    _splatterDisposable.reset();
}

void FluidSplatter::beginStirring() {
    _onStir.invoke();
    // FluidSimulation::splat recognises exactly this colour as stirring.
    _paintColor = engine::Color::clear();
    if (_stirrer) _stirrer->init();
}

void FluidSplatter::splat(glm::vec2 objectTarget) {
    // At most one tank width (fluid space is 0..1) per second, landing exactly on a closer target.
    const float reach = engine::Time::deltaTime();
    const glm::vec2 toTarget = objectTarget - _objectPos;
    const float distance = glm::length(toTarget);
    // With a reach of 0.02 and a target 0.5 away, the point moves 0.02. A zero distance takes the
    // first branch, so the division never sees it.
    const glm::vec2 next = distance <= reach ? objectTarget : _objectPos + toTarget * (reach / distance);
    // Stretching doubles the movement, 0.02 becoming 0.04; it must be taken before _objectPos is
    // overwritten.
    const glm::vec2 velocity = FluidSimUtility::strechtToFullRange(next) - FluidSimUtility::strechtToFullRange(_objectPos);
    _objectPos = next;
    if (_fluidSim) _fluidSim->splat(_paintColor, next, velocity);
}
