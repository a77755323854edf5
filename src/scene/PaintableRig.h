#pragma once
// PaintableRig — the stage's object as the scene holds it: the object that is dipped (loader,
// dip, wobble and the choreography that lowers it into the tank), the preview that shows the
// order's painted parts, and the sky's colour picker.
//
//   TankRig tank = buildTankRig(); tank.tank->setActive(true);   // first: the dip finds the solver
//   PaintableRig rig = buildPaintableRig(tank);
//   rig.showOrder();     // stage start: object set up from the record, preview pulsing, a new sky
//   rig.hidePreview();   // pouring starts: the tank is clear
//   rig.dip->...         // or rig.choreography->play(): over the tank, roll, down, paint, up
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "scene/TankRig.h"

#include <glm/vec3.hpp>

class GyroRotation;
class PaintableObjectBehaviour;
class PaintableObjectLoader;
class PreviewObject;
class SkyboxColorSetter;

// Moves the set-up object over the tank, rolls it over, lowers it through the film and paints
// it; the dip's own pull-up follows. The solver stops at the moment of painting, so the live
// dye the object shows holds still.
class DipChoreography : public engine::Component {
public:
    static constexpr glm::vec3 OVER_TANK{0.0f, 2.6f, 0.0f};
    static constexpr float DIP_HEIGHT = 0.25f; // the pivot's height in the dip: the painted side is under the film
    static constexpr float TO_TANK_SECONDS = 0.8f;
    static constexpr float DOWN_SECONDS = 0.5f;

    DipChoreography(PaintableObjectBehaviour& dip, FluidSimulation& sim) : dip_(&dip), sim_(&sim) {}

    // Starts the sequence (a running one is abandoned).
    void play();

private:
    engine::Routine sequence();

    PaintableObjectBehaviour* dip_;
    FluidSimulation* sim_;
};

struct PaintableRig {
    engine::GameObject* object = nullptr;
    PaintableObjectLoader* loader = nullptr;
    PaintableObjectBehaviour* dip = nullptr;
    GyroRotation* gyro = nullptr;
    DipChoreography* choreography = nullptr;
    PreviewObject* preview = nullptr;
    SkyboxColorSetter* sky = nullptr;

    void showOrder() const;
    void hidePreview() const;
};

// Where the preview pulses while the order is taken: the showcase spot over the tank.
inline constexpr glm::vec3 PREVIEW_POSITION{0.0f, 2.2f, -0.6f};

// Builds the rig in the active scene, the tank's solver (and its EvaluateResult, if any) already
// awake; the sky's candidates are the registered sky colours.
PaintableRig buildPaintableRig(const TankRig& tank);
// The game's hooks: the order sets the object up and shows the preview, the pour hides the
// preview, the evaluation dips the object, and the next title stops the wobble.
void wirePaintableHooks(const PaintableRig& rig);
