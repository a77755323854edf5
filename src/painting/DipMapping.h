#pragma once
// DipMapping — the texture coordinates of a paintable object as the dip lays the floating dye
// film on it, and the coverage mask of the dye field that follows from them.
//
//   layOutDipUVs(mesh, {180, 0, 0}, painted);            // painted: sub-mesh indices
//   auto mask = bakeCoverageMask(mesh, painted, 256, "masks/mug");
//
// The object goes down in its dipping pose onto the film at the middle of the tank. The first
// point to touch (the lowest painted point) takes the film straight below it; as the object
// sinks, the film wraps around it and is drawn along its surface, so each painted point takes the
// film that lay as far from the dip's axis as the film travelled to reach it, in the point's own
// direction from the axis. The travel is the shorter of r + h (distance from the axis plus height
// above the first touch: straight from the water up a wall) and a path along the surface from a
// point already reached. Walls are thus unrolled rather than smeared down, which a plain top-down
// projection would do, and round objects do not fold over. Film (fluid) space has u along world x
// and v along world z, as the tank's surface; the whole painted surface is fitted into the disc of
// radius DIP_FIELD_RADIUS around the field's centre, inside the 0.1–0.9 square the dye reaches.
#include "engine/render/MeshShapes.h"
#include "engine/render/Texture2D.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

inline constexpr float DIP_FIELD_RADIUS = 0.4f; // of the 0..1 dye field, around (0.5, 0.5)

// Sets the texture coordinates of every vertex of `mesh`. `dippingRotation` is the object's
// world rotation as it goes down (Euler degrees, from its upright pose); only the sub-meshes in
// `paintedSubMeshes` decide the fit, the others get coordinates by the same rule.
void layOutDipUVs(engine::MeshData& mesh, const glm::vec3& dippingRotation, const std::vector<int>& paintedSubMeshes);

// A square mask of `side` texels over the dye field: opaque white (alpha 1) on every texel that a
// painted triangle's texture coordinates touch, transparent elsewhere. Conservative: a texel the
// painted surface only grazes is opaque, so every point of the painted surface lands on one.
std::shared_ptr<engine::Texture2D> bakeCoverageMask(const engine::MeshData& mesh, const std::vector<int>& paintedSubMeshes,
                                                    int side, std::string name);
