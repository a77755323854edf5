#pragma once
// PaintedMaterials — the two rules the loader, the preview and the dip share about a stage
// record's materials.
#include <memory>
#include <string>
#include <vector>

namespace engine { class Material; }
class PaintableObject;

// Whether `materialName` contains one of `paintedNames` (case-sensitive; the first hit decides).
bool isPaintedMaterial(const std::string& materialName, const std::vector<std::string>& paintedNames);
// Gives each of the record's materials its default colour and lists them in sub-mesh order (a
// material that is not registered stays a null entry, so the sub-meshes keep their places).
std::vector<std::shared_ptr<engine::Material>> materialsInDefaultColors(const PaintableObject& pData);
