/*
 * Shows a stage's object and pulses its painted materials. Set-up records each painted material
 * with its colour, and update blends from that recorded colour rather than the current one, so the
 * pulse does not drift over time.
 */
#include "painting/PreviewObject.h"

#include "core/PaintableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "painting/PaintedMaterials.h"

#include <algorithm>
#include <cmath>

void PreviewObject::awake() {
    _mf = getComponent<engine::MeshFilter>();
    _mr = getComponent<engine::MeshRenderer>();
}

void PreviewObject::setupPaintableObject(const PaintableObject& pData) {
    cleanupChildren();
    if (_mf) _mf->setMesh(pData.mesh.get());
    const auto materials = materialsInDefaultColors(pData);
    if (_mr) _mr->setSharedMaterials(materials);
    // The colour is read after materialsInDefaultColors has reset it, so a tint left by an earlier
    // pulse is not recorded as the base.
    for (const auto& material : materials)
        if (material && isPaintedMaterial(material->name(), pData.paintedMaterialNames))
            _paintedMaterial.emplace_back(material, material->color());
    transform().setEulerAngles(pData.previewRotation);
}

// Colours stay as the last pulse left them; clearColored works from this list, so it has to run
// before the list is emptied.
void PreviewObject::cleanupChildren() { _paintedMaterial.clear(); }

void PreviewObject::clearColored() {
    for (const auto& entry : _paintedMaterial)
        if (auto material = entry.mat.get()) material->setColor(entry.defaultColor);
}

void PreviewObject::update() {
    if (_paintedMaterial.empty()) return;
    // A triangle wave between 0 and PULSE_LENGTH.
    const double x = engine::Time::time() * PULSE_SPEED;
    // For x = 0.5, 1.5 and 2.5 this gives 0.5, 1.5 and 0.5; the clamp below turns 1.5 into 1,
    // which is full PULSE_COLOR.
    const auto t = static_cast<float>(PULSE_LENGTH - std::abs(std::fmod(x, 2.0 * PULSE_LENGTH) - PULSE_LENGTH));
    for (const auto& entry : _paintedMaterial)
        if (auto material = entry.mat.get()) material->setColor(engine::lerp(entry.defaultColor, PULSE_COLOR, std::clamp(t, 0.0f, 1.0f)));
}
