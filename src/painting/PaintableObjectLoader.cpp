/*
 * Hands the current stage's record to the renderer, the coin reward, the mask panel and the dip,
 * evaluation and preview components. The record itself is changed first, its VIP flag and the
 * default colours of its painted materials, because the later steps work from it. Components and
 * scene references that are absent are skipped one by one.
 */
#include "painting/PaintableObjectLoader.h"

#include "core/GameManager.h"
#include "core/PaintableObject.h"
#include "economy/CoinEarned.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "painting/EvaluateResult.h"
#include "painting/PaintableObjectBehaviour.h"
#include "painting/PaintedMaterials.h"
#include "painting/PreviewObject.h"

void PaintableObjectLoader::awake() {
    _paintableMf = getComponent<engine::MeshFilter>();
    _paintableRenderer = getComponent<engine::MeshRenderer>();
    _poBehaviour = getComponent<PaintableObjectBehaviour>();
    if (engine::GameObject* fluid = engine::GameObject::findWithTag("FluidSim")) _evaluator = fluid->getComponent<EvaluateResult>();
}

void PaintableObjectLoader::setupPaintableInScene() {
    GameManager& manager = GameManager::Instance();
    PaintableObject& pData = manager.currentPaintableObject();

    const bool vip = isVipStage(manager.stageNumber);
    pData.isVIP = vip;
    if (CoinEarned* coins = _coinEarned.get()) coins->isVip = vip;

    for (auto& entry : pData.materials) {
        const auto material = entry.mat.get();
        // Has to come before materialsInDefaultColors(), which is given the record with these
        // colours.
        if (material && isPaintedMaterial(material->name(), pData.paintedMaterialNames)) entry.defaultColor = engine::Color::white();
    }

    if (_paintableMf) _paintableMf->setMesh(pData.mesh.get());

    auto materials = materialsInDefaultColors(pData);
    if (_paintableRenderer) {
        // The last dip's copies hold the dye target; they go now, the shared assets stay.
        const auto& current = _paintableRenderer->sharedMaterials();
        // Only own copies are unbound, since clearing the texture of a shared asset would show
        // wherever else it is used. The loop reads the renderer's present list, so it has to
        // finish before setSharedMaterials() replaces it.
        for (std::size_t i = 0; i < current.size(); ++i)
            if (_paintableRenderer->isOwnCopy(static_cast<int>(i)) && current[i]) current[i]->setMainTexture(nullptr);
        _paintableRenderer->setSharedMaterials(std::move(materials));
    }

    if (_uvPanelMaterial) _uvPanelMaterial->setMainTexture(pData.uvPositionTex.get());

    if (_poBehaviour) _poBehaviour->setupPaintableObject(pData);
    if (_evaluator) _evaluator->setupPaintableObject(pData);
    if (PreviewObject* preview = _preview.get()) preview->setupPaintableObject(pData);

    // The behaviour's setup resets scale and rotation but not position, so the place where the
    // last pull-up left the object is overwritten here.
    transform().setPosition(START_POSITION);
}
