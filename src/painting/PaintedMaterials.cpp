/*
 * Matches material names by substring and resets a record's materials to their default colours;
 * the colour is written to the material object itself, so whatever else uses that material shows
 * it too.
 */
#include "painting/PaintedMaterials.h"

#include "core/PaintableObject.h"
#include "engine/render/Material.h"

#include <algorithm>

bool isPaintedMaterial(const std::string& materialName, const std::vector<std::string>& paintedNames) {
    // With no names in the list the answer is false.
    return std::any_of(paintedNames.begin(), paintedNames.end(),
                       [&](const std::string& name) { return materialName.find(name) != std::string::npos; });
}

std::vector<std::shared_ptr<engine::Material>> materialsInDefaultColors(const PaintableObject& pData) {
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const auto& entry : pData.materials) {
        auto material = entry.mat.get();
        if (material) material->setColor(entry.defaultColor);
        materials.push_back(std::move(material));
    }
    return materials;
}
