#pragma once
// RaycastFromCamera — a ray from a camera into the colliders of chosen layers, written into one
// hit kept for the component's life so a held finger allocates nothing.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"

class RaycastFromCamera : public engine::Component {
public:
    static constexpr float RAY_LENGTH = 100.0f; // world units: far past the tank from its camera

    int maskToInteract = engine::Physics::AllLayers; // layers the ray may hit (bit 1 << layer)
    engine::Camera* targetCamera = nullptr;          // on creation: this object's camera, or the main one

    // Casts `ray` up to RAY_LENGTH; calls `onHit(const engine::RaycastHit&)` with the nearest
    // hit, and does nothing when nothing was hit.
    template <typename OnHit>
    void raycastFromCamera(const engine::Ray& ray, OnHit&& onHit) {
        if (engine::Physics::raycastNonAlloc(ray, _results, 1, RAY_LENGTH, maskToInteract) > 0) onHit(_results[0]);
    }

protected:
    void awake() override;

private:
    engine::RaycastHit _results[1];
};
