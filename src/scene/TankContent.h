#pragma once
// TankContent — the shop's six tanks, made from the shipped tank styles: each with its
// preferences key, name, picture, model (the body, which dresses the liquid in its style when it
// is placed), materials and, for the rounder tanks, a liquid surface cut to their round outline.
#include "economy/BarrelData.h"
#include "scene/TankStyle.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

// The tanks in shop order (tank 0 unlocked: a new player's). Their keys never change: saved
// unlocks are found under them.
std::vector<std::shared_ptr<BarrelData>> buildBarrels();

// A picture of the tank as the shop lists it: the body seen from the front and a little above,
// its glaze and pattern, the rim and the water (`size` pixels square).
std::shared_ptr<engine::Sprite> tankPicture(const TankStyle& style, int size = 240);

// A flat surface in the tank's inner outline (the x-z plane, y = 0), with the grid's fluid space:
// u = x / TANK_SIZE + 0.5, v = z / TANK_SIZE + 0.5.
std::shared_ptr<engine::Mesh> roundedSurfaceMesh(const TankStyle& style);
