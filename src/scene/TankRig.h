#pragma once
// TankRig — the camera looking down on the tank, the sky, and the tank's liquid surface with its
// collider and fluid solver: what the game scene and the fluid demo share.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "fluid/FluidSimulation.h"

struct TankRig {
    static constexpr int TANK_LAYER = 8; // ray casts from the finger look at this layer only
    static constexpr float TANK_SIZE = 3.0f; // world units of the square surface

    engine::Camera* camera = nullptr;
    engine::GameObject* tank = nullptr;
    FluidSimulation* simulation = nullptr;
};

// Builds the rig in the active scene. The solver makes its targets before its first frame; it runs once
// something calls startSimulation.
TankRig buildTankRig();
