#pragma once
// FluidSplatter — turns a held finger into splats: a point in fluid space that follows the finger
// at most one tank width per second and, each held frame, pours the current turn's colour and the
// point's movement into the solver beside it. When every turn is poured it pours force only
// (stirring) and calls the stick in.
//
// Lives on the tank-surface object beside its FluidSimulation. The scene calls enableSplatter once
// the stage's step counter is reset (before the first pour) and disableSplatter when the stage ends.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/reactive/OwnedSubscription.h"
#include "fluid/FluidSimulation.h"
#include "fluid/Stirrer.h"

#include <glm/vec2.hpp>


class FluidSplatter : public engine::Component {
public:
    engine::EventHook<> _onStir; // stirring begins

    // Where the splat point starts: the touched point, so that a pour begins under the finger.
    void startPos(glm::vec2 objectPos) { _objectPos = objectPos; }

    // Follows the stage's colour turns until all are poured, then begins stirring. Enabling again
    // replaces the earlier subscription: two would begin stirring twice.
    void enableSplatter();
    void disableSplatter();
    // One splat toward `objectTarget` (fluid space), moving the point by at most this frame's time.
    void splat(glm::vec2 objectTarget);

    // ---- editor data ----
    void setStirrer(Stirrer* stirrer) { _stirrer = stirrer; }

    // ---- inspection ----
    glm::vec2 objectPos() const { return _objectPos; }
    const engine::Color& paintColor() const { return _paintColor; }

protected:
    void awake() override;

private:
    void beginStirring();

    Stirrer* _stirrer = nullptr;
    FluidSimulation* _fluidSim = nullptr;
    glm::vec2 _objectPos{0.0f};
    engine::Color _paintColor = engine::Color::clear();
    engine::OwnedSubscription _splatterDisposable;
};
