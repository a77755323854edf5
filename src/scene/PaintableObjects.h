#pragma once
// PaintableObjects — the objects customers order, made in code: each one's mesh with its
// sub-meshes, the names and colours of its materials, its dipping pose, and, derived from them,
// the dip's texture coordinates and the coverage mask of the dye field.
//
// Registered under the names the stage records use: "meshes/<id>", "materials/<material name>"
// and "masks/<id>". A sub-mesh is painted when its material name carries PAINTED_MARK; the stage
// records list that mark among their `paintedMaterialNames`.
#include "core/PaintableObject.h"
#include "engine/core/Color.h"
#include "engine/render/MeshShapes.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

inline constexpr const char* PAINTED_MARK = "_Paint";

struct PaintableShape {
    struct Part {
        std::string material;   // the material's name, "MugBody_Paint"
        engine::Color color;    // the material asset's own colour
    };
    std::string id;             // "mug"
    engine::MeshData mesh;      // upright, in object units; texture coordinates laid out by the dip
    std::vector<Part> parts;    // one per sub-mesh, in sub-mesh order
    glm::vec3 dippingRotation{180.0f, 0.0f, 0.0f};

    std::vector<int> paintedSubMeshes() const;
};

// Every object, its texture coordinates laid out for its dipping pose.
const std::vector<PaintableShape>& paintableShapes();
const PaintableShape* findPaintableShape(const std::string& id);

// The side of the coverage masks for a dye field of `dyeResolution` texels: the largest that
// divides it, up to 256 (finer masks cost evaluation time and add nothing the eye sees).
int coverageMaskSide(int dyeResolution);

// Builds every object's mesh, materials (on the "Pourtide/Paintable" shader) and mask of
// `maskSide` texels and registers them. Needs the shader search path.
void registerPaintableObjects(int maskSide);

// The first stage field that names content nobody registered ("stages[2].mesh: expected a
// registered mesh, found \"meshes/kettle\""), or empty when every mesh, material and mask resolves.
std::string findUnresolvedStageContent(const std::vector<std::shared_ptr<PaintableObject>>& stages);
