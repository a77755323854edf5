/*
 * Settles the ray's camera once, with the main camera as last resort.
 */
#include "pouring/RaycastFromCamera.h"

void RaycastFromCamera::awake() {
    if (targetCamera) return; // set by the scene
    targetCamera = getComponent<engine::Camera>();
    if (!targetCamera) targetCamera = engine::Camera::main();
}
