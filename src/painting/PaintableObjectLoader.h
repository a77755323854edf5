#pragma once
// PaintableObjectLoader — turns the current stage record into the object that will be dipped,
// once per stage before pouring starts (bound in the scene to the order's arrival).
//
// setupPaintableInScene, in order: the VIP rule (every fifth stage, stageNumber mod 5 = 4) into
// the record and the coin reward; painted materials whitened in the record itself; the mesh; the
// shared materials in their default colours (the previous dip's own copies released); the UV
// panel shows the coverage mask; then the dip, the evaluation and the preview are set up, and the
// object waits at START_POSITION. Loading the same record again gives the same scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
}
class CoinEarned;
class EvaluateResult;
class PaintableObject;
class PaintableObjectBehaviour;
class PreviewObject;

class PaintableObjectLoader : public engine::Component {
public:
    static constexpr int VIP_EVERY = 5; // stage numbers 4, 9, 14 … are VIP
    static constexpr glm::vec3 START_POSITION{0.0f, 4.5f, 5.0f}; // out of the tank camera's view, above and behind

    std::shared_ptr<engine::Material> _uvPanelMaterial; // scene-set
    engine::Ref<PreviewObject> _preview;                // scene-set
    engine::Ref<CoinEarned> _coinEarned;                // scene-set

    static bool isVipStage(int stageNumber) { return stageNumber % VIP_EVERY == VIP_EVERY - 1; }

    void setupPaintableInScene();

protected:
    void awake() override;

private:
    engine::MeshFilter* _paintableMf = nullptr;
    engine::MeshRenderer* _paintableRenderer = nullptr;
    PaintableObjectBehaviour* _poBehaviour = nullptr;
    EvaluateResult* _evaluator = nullptr;
};
