#pragma once
// TankRig — the camera looking down on the tank as a phone shows it, the sky, the tank's body and
// its liquid surface with its collider and fluid solver: what the game scene and the demos share.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "fluid/FluidSimulation.h"
#include "scene/TankStyle.h"

struct TankRig {
    static constexpr int TANK_LAYER = 8; // ray casts from the finger look at this layer only
    static constexpr float TANK_SIZE = 3.0f; // world units of the square surface

    engine::Camera* camera = nullptr;
    engine::GameObject* tank = nullptr;  // the liquid surface, its collider and solver
    engine::GameObject* body = nullptr;  // walls, rim and lining around it
    FluidSimulation* simulation = nullptr;
};

// Builds the rig in the active scene, the tank in `style`. The solver makes its targets before
// its first frame; it runs once something calls startSimulation.
TankRig buildTankRig(const TankStyle& style = tankStyles().front());
// Dresses the rig's tank in `style` (body and liquid), at any time.
void setTankStyle(const TankRig& rig, const TankStyle& style);
