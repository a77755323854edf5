#pragma once
// TankBody — the tank around the liquid, made from a TankStyle: the outer wall with its glaze and
// pattern, the rim with its lip, and the lining inside; and the liquid surface's look (floor,
// lining and water under the floating dye).
//
// The body's origin is the liquid's centre: the water surface is y = 0, the rim stands
// `rimHeight` above it, the walls go `depth` below. The inner outline is a square of
// TankRig::TANK_SIZE with rounded corners, so the liquid's square grid fills it exactly (corners
// of the grid outside a rounder outline lie under the rim and are not drawn).
#include "engine/render/MeshShapes.h"
#include "scene/TankStyle.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Transform;
}

// Sub-meshes of the body, one material each.
enum TankBodyPart { TANK_OUTER_WALL = 0, TANK_RIM = 1, TANK_LINING = 2, TANK_PART_COUNT = 3 };

// The body's mesh. Texture coordinates are world units: u around the outline, v up the wall.
engine::MeshData tankBodyMesh(const TankStyle& style);
// A new body object under `parent` (or at the root).
engine::GameObject& buildTankBody(const TankStyle& style, engine::Transform* parent = nullptr);
// Gives an existing body the style's mesh and materials (the shop changing tanks).
void restyleTankBody(engine::GameObject& body, const TankStyle& style);
// The body's materials, one per TankBodyPart.
std::vector<std::shared_ptr<engine::Material>> tankBodyMaterials(const TankStyle& style);
// Sets the "Pourtide/TankSurface" values the style decides on the liquid's material.
void styleTankSurface(engine::Material& surface, const TankStyle& style);
