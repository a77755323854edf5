#pragma once
// MeshColliderGenerator — gives its object a mesh collider shaped like the object's mesh.
#include "engine/core/Component.h"

class MeshColliderGenerator : public engine::Component {
public:
    // The object's MeshFilter mesh becomes the shared mesh of its MeshCollider (added when there
    // is none).
    void setCollider();
};
