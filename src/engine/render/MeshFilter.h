#pragma once
// MeshFilter — the mesh of a scene object, drawn by its MeshRenderer and hit through its
// MeshCollider. The mesh is shared: several filters may show one mesh.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
