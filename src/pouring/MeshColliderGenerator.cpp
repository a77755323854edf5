/*
 * Hands the collider the mesh the MeshFilter holds at the time of the call, so a replaced mesh
 * needs another call; without a filter it passes null.
 */
#include "pouring/MeshColliderGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"

void MeshColliderGenerator::setCollider() {
    const auto* filter = getComponent<engine::MeshFilter>();
    auto* collider = getComponent<engine::MeshCollider>();
    if (!collider) collider = &gameObject().addComponent<engine::MeshCollider>();
    collider->setSharedMesh(filter ? filter->mesh() : nullptr);
}
