/*
 * Generates a flat grid mesh from a cell size and two counts, hands it to the object's MeshFilter
 * and, if asked, refreshes the collider from it. The half sizes computed in awake centre the grid,
 * so awake has to run before createGridMesh; start calls the build only when its flag is set.
 */
#include "pouring/GridMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "pouring/MeshColliderGenerator.h"

#include <algorithm>
#include <vector>

void GridMesh::awake() {
    // With the default 0.1 cells and a count of 30 this is 1.5, so x runs from -1.5 to 1.5.
    _halfWidth = _cellSize * static_cast<float>(_widthCount) * 0.5f;
    _halfHeight = _cellSize * static_cast<float>(_heightCount) * 0.5f;
}

void GridMesh::start() {
    if (_isCreatOnStart) createGridMesh();
}

void GridMesh::createGridMesh() {
    auto* filter = getComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().addComponent<engine::MeshFilter>();
    // The old meshes go with their last owners: the filter's and ours are released here.
    filter->setMesh(nullptr);
    _mesh = std::make_shared<engine::Mesh>("Grid");

    // A negative count becomes 0 and yields an empty mesh; the loops then do not run, so the
    // divisions by `fw` and `fh` are not reached with zero.
    const int w = std::max(_widthCount, 0), h = std::max(_heightCount, 0);
    const float c = _cellSize, hw = _halfWidth, hh = _halfHeight;
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(static_cast<std::size_t>(4 * w * h));
    uvs.reserve(vertices.capacity());
    triangles.reserve(static_cast<std::size_t>(6 * w * h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // Index of this cell's first corner, 4 * (x * h + y): cell (1, 2) in a grid 30 high
            // starts at 128.
            const auto i = static_cast<std::uint32_t>(vertices.size());
            const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
            vertices.push_back({c * fx - hw, 0.0f, c * fy - hh});
            vertices.push_back({c * (fx + 1) - hw, 0.0f, c * fy - hh});
            vertices.push_back({c * (fx + 1) - hw, 0.0f, c * (fy + 1) - hh});
            vertices.push_back({c * fx - hw, 0.0f, c * (fy + 1) - hh});
            uvs.push_back({fx / fw, fy / fh});
            uvs.push_back({(fx + 1) / fw, fy / fh});
            uvs.push_back({(fx + 1) / fw, (fy + 1) / fh});
            uvs.push_back({fx / fw, (fy + 1) / fh});
            // Both triangles share the diagonal from i to i + 2 and wind the same way, so the
            // cross product of their edges points up +y; reversing one would flip its normal.
            triangles.insert(triangles.end(), {i + 2, i + 1, i, i, i + 3, i + 2});
        }
    }
    _mesh->setVertices(std::move(vertices));
    _mesh->setTriangles(std::move(triangles));
    _mesh->setUVs(std::move(uvs));
    _mesh->recalculateBounds();
    _mesh->recalculateNormals();
    _mesh->recalculateTangents();
    filter->setMesh(_mesh);

    if (_shouldCreateCollider) {
        auto* generator = getComponent<MeshColliderGenerator>();
        if (!generator) generator = &gameObject().addComponent<MeshColliderGenerator>();
        // The generator reads the mesh back from the MeshFilter, so this has to follow setMesh.
        generator->setCollider();
    }
}
