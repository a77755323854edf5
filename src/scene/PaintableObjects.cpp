/*
 * Turns the table of paintable shapes into registered meshes, masks and materials, and checks that
 * stage records name content that resolves. The sub-meshes whose material carries the paint mark
 * decide what the coverage mask is baked from. Registration has to come before the check, which
 * looks each name up and reports the first that yields nothing.
 */
#include "scene/PaintableObjects.h"

#include "engine/platform/JsonFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "painting/DipMapping.h"

#include <fmt/format.h>

#include <numeric>

std::vector<int> PaintableShape::paintedSubMeshes() const {
    std::vector<int> painted;
    // The mark counts anywhere in the name, and the indices come out in ascending order.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].material.find(PAINTED_MARK) != std::string::npos) painted.push_back(static_cast<int>(i));
    return painted;
}

const PaintableShape* findPaintableShape(const std::string& id) {
    for (const auto& shape : paintableShapes())
        if (shape.id == id) return &shape;
    return nullptr;
}

// As 256 is a power of two, the result is the largest power of two up to 256 that divides the
// resolution: 512 gives 256, 384 gives 128 and 100 gives 4. Zero or less gives 256.
int coverageMaskSide(int dyeResolution) { return dyeResolution > 0 ? std::gcd(dyeResolution, 256) : 256; }

void registerPaintableObjects(int maskSide) {
    const auto shader = engine::Shader::find("Pourtide/Paintable");
    for (const auto& shape : paintableShapes()) {
        engine::Resources::add<engine::Mesh>("meshes/" + shape.id, shape.mesh.toMesh(shape.id));
        engine::Resources::add<engine::Texture2D>(
            "masks/" + shape.id, bakeCoverageMask(shape.mesh, shape.paintedSubMeshes(), maskSide, shape.id + " coverage"));
        for (const auto& part : shape.parts) {
            auto material = std::make_shared<engine::Material>(shader, part.material);
            material->setColor(part.color);
            // No texture until the dip: sampled as transparent, so the base colour shows as it is.
            material->setMainTexture(nullptr);
            engine::Resources::add<engine::Material>("materials/" + part.material, std::move(material));
        }
    }
}

std::string findUnresolvedStageContent(const std::vector<std::shared_ptr<PaintableObject>>& stages) {
    auto missing = [](std::size_t stage, const std::string& field, const char* kind, const std::string& name) {
        return fmt::format("stages[{}].{}: expected a registered {}, found {}", stage, field, kind, engine::quotedForMessage(name));
    };
    // Goes stage by stage and stops at the first gap, so later ones show up only after it is
    // mended. The entries are dereferenced and must not be null.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const PaintableObject& s = *stages[i];
        if (!s.mesh.get()) return missing(i, "mesh", "mesh", s.mesh.name());
        if (!s.uvPositionTex.get()) return missing(i, "uvPositionTex", "mask", s.uvPositionTex.name());
        for (std::size_t m = 0; m < s.materials.size(); ++m)
            if (!s.materials[m].mat.get()) return missing(i, fmt::format("materials[{}].mat", m), "material", s.materials[m].mat.name());
    }
    return {};
}
