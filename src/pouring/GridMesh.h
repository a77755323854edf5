#pragma once
// GridMesh — the tank's liquid surface: a flat grid of square cells centred on its object, in the
// x-z plane, whose texture coordinates are the fluid space of the solver (u along x, v along z).
//
// Cells share no vertices: a W × H grid has 4·W·H vertices and 6·W·H indices. The half sizes are
// fixed on creation, so changing the cell size or counts later moves the grid off centre.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

class GridMesh : public engine::Component {
public:
    // Builds a new mesh (destroying the previous one) and puts it on the object's MeshFilter;
    // with `_shouldCreateCollider`, refreshes the object's collider through MeshColliderGenerator.
    void createGridMesh();

    float _halfWidth = 0.0f;
    float _halfHeight = 0.0f;

    // ---- editor data ----
    void setCellSize(float size) { _cellSize = size; }
    void setCounts(int widthCount, int heightCount) { _widthCount = widthCount; _heightCount = heightCount; }
    void setCreateOnStart(bool create) { _isCreatOnStart = create; }
    void setShouldCreateCollider(bool create) { _shouldCreateCollider = create; }
    const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }

protected:
    void awake() override;
    void start() override;

private:
    float _cellSize = 0.1f;
    int _widthCount = 30;
    int _heightCount = 30;
    std::shared_ptr<engine::Mesh> _mesh;
    bool _isCreatOnStart = false;
    bool _shouldCreateCollider = false;
};
