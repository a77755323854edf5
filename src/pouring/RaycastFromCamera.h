#pragma once
// RaycastFromCamera — the ray from a camera through a screen point into the colliders of chosen
// layers, written into one hit kept for the component's life so a held finger allocates nothing.
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"

class RaycastFromCamera : public engine::Component {
public:
    int maskToInteract = engine::Physics::AllLayers; // layers the ray may hit (bit 1 << layer)
    engine::Camera* targetCamera = nullptr;          // on creation: this object's camera, or the main one

    // The ray through the pointer's current screen position, cast as below.
    template <typename OnHit>
    void raycastFromCamera(OnHit&& onHit) {
        if (targetCamera) raycastFromCamera(targetCamera->screenPointToRay(engine::Input::pointerPosition()), onHit);
    }
    // Casts `ray` up to the ray length; calls `onHit(const engine::RaycastHit&)` with the nearest
    // hit, and does nothing when nothing was hit.
    template <typename OnHit>
    void raycastFromCamera(const engine::Ray& ray, OnHit&& onHit) {
        if (engine::Physics::raycastNonAlloc(ray, _results, 1, _raycastDistance, maskToInteract) > 0) onHit(_results[0]);
    }

    // ---- editor data ----
    void setRaycastDistance(float worldUnits) { _raycastDistance = worldUnits; }

protected:
    void awake() override;

private:
    float _raycastDistance = 100.0f;
    engine::RaycastHit _results[1];
};
