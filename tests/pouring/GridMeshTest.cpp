// The tank surface: the grid's layout and fluid coordinates, rebuilding, and rays hitting it.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Physics.h"
#include "pouring/GridMesh.h"
#include "pouring/MeshColliderGenerator.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ray;
using engine::RaycastHit;

namespace {

class GridMeshTest : public ::testing::Test {
protected:
    // Builds a grid on a fresh object and runs one frame. With onStart false the grid has no mesh
    // yet, so the test can change its counts or cell size and call createGridMesh itself.
    GridMesh& makeGrid(bool collider, bool onStart = true) {
        auto& object = GameObject::create("Surface");
        // The object stays inactive until both switches are set, so the grid does not start with
        // its defaults.
        object.setActive(false);
        auto& grid = object.addComponent<GridMesh>();
        grid.setCreateOnStart(onStart);
        grid.setShouldCreateCollider(collider);
        object.setActive(true);
        app.frame(1.0 / 60.0);
        return grid;
    }

    engine::Application app;
};

} // namespace

// The default is 30 by 30 cells of 0.1. Cells share no vertices, so 900 cells need 900 * 4 = 3600
// vertices and 900 * 6 = 5400 indices.
TEST_F(GridMeshTest, theDefaultGridSpansThreeUnitsWithNineHundredCells) {
    GridMesh& grid = makeGrid(false);
    const auto& mesh = grid.gameObject().getComponent<engine::MeshFilter>()->mesh();
    ASSERT_TRUE(mesh);
    // The filter and the grid must hold the same mesh object, not equal copies.
    EXPECT_EQ(mesh, grid.mesh());
    EXPECT_EQ(mesh->vertexCount(), 3600);
    EXPECT_EQ(mesh->triangles().size(), 5400u);
    EXPECT_EQ(mesh->bounds().min(), glm::vec3(-1.5f, 0.0f, -1.5f));
    EXPECT_EQ(mesh->bounds().max(), glm::vec3(1.5f, 0.0f, 1.5f));
    for (const auto& n : mesh->normals()) ASSERT_EQ(n, glm::vec3(0.0f, 1.0f, 0.0f)); // faces up
    for (const auto& t : mesh->tangents()) ASSERT_NEAR(t.x, 1.0f, 1e-5f);            // u grows with x
    // The corner (−1.5, 0, −1.5) is fluid (0, 0); the first cell's far corner is (1/30, 1/30).
    EXPECT_EQ(mesh->vertices()[0], glm::vec3(-1.5f, 0.0f, -1.5f));
    EXPECT_EQ(mesh->uv()[0], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(mesh->uv()[2], glm::vec2(1.0f / 30.0f, 1.0f / 30.0f));
    EXPECT_FLOAT_EQ(grid._halfWidth, 1.5f);
    EXPECT_FLOAT_EQ(grid._halfHeight, 1.5f);
}

TEST_F(GridMeshTest, aNonSquareGridStretchesFluidSpaceOverEachSideOnItsOwn) {
    GridMesh& grid = makeGrid(false, false);
    grid.setCounts(4, 2); // the half sizes stay the default's 1.5: cells of 0.75 along x, 1.5 along z
    // With cells of 1 the grid measures 4 by 2 units, which are the divisors used for u and v
    // below.
    grid.setCellSize(1.0f);
    grid.createGridMesh();
    const auto& mesh = *grid.mesh();
    ASSERT_EQ(mesh.vertexCount(), 32);
    // Every vertex's (u, v) is its place from the near corner over the grid's width and depth.
    const glm::vec3 nearCorner(-1.5f, 0.0f, -1.5f);
    // The last vertex, for one, lies 3 along x and 2 along z from the near corner, so it reads 3 /
    // 4 = 0.75 and 2 / 2 = 1.
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3 p = mesh.vertices()[static_cast<std::size_t>(i)] - nearCorner;
        const glm::vec2 uv = mesh.uv()[static_cast<std::size_t>(i)];
        ASSERT_NEAR(uv.x, p.x / 4.0f, 1e-6f) << i;
        ASSERT_NEAR(uv.y, p.z / 2.0f, 1e-6f) << i;
    }
    // The fourth column covers u from 0.75 to 1 and the second row v from 0.5 to 1, so a cell's
    // last vertex is its near-x, far-z corner.
    EXPECT_EQ(mesh.uv().back(), glm::vec2(0.75f, 1.0f)) << "the last cell is the fourth along x, the second along z";
}

TEST_F(GridMeshTest, rebuildingLeavesOneMeshAndOneColliderOnTheNewMesh) {
    GridMesh& grid = makeGrid(true);
    // A weak pointer does not keep the old mesh alive, so its expiry shows that the grid, the
    // filter and the collider have all let go of it.
    std::weak_ptr<engine::Mesh> first = grid.mesh();
    grid.createGridMesh();
    EXPECT_TRUE(first.expired());
    // No frame has run since the rebuild, so the old collider must already be gone or reused by
    // the time createGridMesh returns.
    const auto colliders = grid.gameObject().getComponents<engine::MeshCollider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->sharedMesh(), grid.mesh());
    EXPECT_EQ(grid.gameObject().getComponents<MeshColliderGenerator>().size(), 1u);
}

TEST_F(GridMeshTest, zeroCountsMakeAnEmptyMeshAndLateChangesMoveTheGridOffCentre) {
    GridMesh& empty = makeGrid(false, false);
    // One zero count is enough to leave no cells, whatever the other is. The build must still
    // yield a mesh object, only an empty one.
    empty.setCounts(0, 30);
    empty.createGridMesh();
    EXPECT_EQ(empty.mesh()->vertexCount(), 0);
    EXPECT_TRUE(empty.mesh()->triangles().empty());

    GridMesh& moved = makeGrid(false, false);
    // The near corner comes from the stored half size, not from the new extent: 30 cells of 0.2
    // make 6 units, running from -1.5 to 4.5.
    moved.setCellSize(0.2f); // half sizes stay 1.5
    moved.createGridMesh();
    EXPECT_EQ(moved.mesh()->bounds().min(), glm::vec3(-1.5f, 0.0f, -1.5f));
    EXPECT_NEAR(moved.mesh()->bounds().max().x, 4.5f, 1e-5f);
}

TEST_F(GridMeshTest, aRayThroughTheCentreReadsFluidCoordinatesOneHalf) {
    GridMesh& grid = makeGrid(true);
    grid.gameObject().setLayer(4);
    auto& cameraObject = GameObject::create("Camera");
    cameraObject.transform().setPosition({0.0f, 5.0f, 0.0f});
    cameraObject.transform().setEulerAngles({90.0f, 0.0f, 0.0f}); // looking straight down
    auto& camera = cameraObject.addComponent<engine::Camera>();
    // The screen is 100 by 200 pixels, so the point (50, 100) used below is its centre.
    camera.setPixelSize({100.0f, 200.0f});

    RaycastHit hits[1];
    ASSERT_EQ(engine::Physics::raycastNonAlloc(camera.screenPointToRay({50.0f, 100.0f}), hits, 1, 100.0f, 1 << 4), 1);
    EXPECT_EQ(hits[0].gameObject(), &grid.gameObject());
    EXPECT_NEAR(hits[0].textureCoord.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hits[0].textureCoord.y, 0.5f, 1e-5f);
    EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hits[0].distance, 4.7f, 1e-4f); // from the near plane, 0.3 below the camera

    // A point of the surface reads ((X + 1.5) / 3, (Z + 1.5) / 3).
    ASSERT_EQ(engine::Physics::raycastNonAlloc(Ray({0.9f, 2.0f, -0.6f}, {0.0f, -1.0f, 0.0f}), hits, 1, 100.0f, 1 << 4), 1);
    // For x, (0.9 + 1.5) / 3 = 0.8; for z, (-0.6 + 1.5) / 3 = 0.3.
    EXPECT_NEAR(hits[0].textureCoord.x, 0.8f, 1e-5f);
    EXPECT_NEAR(hits[0].textureCoord.y, 0.3f, 1e-5f);

    struct Miss {
        const char* why;
        Ray ray;
        float distance;
        int mask;
    };
    // Each case breaks one condition and keeps the others valid. The edge case passes 0.1 beyond
    // the half width of 1.5, the short ray stops 0.5 above the surface, and the last mask holds
    // every layer but the grid's own.
    const Miss misses[] = {
        {"past the edge", Ray({1.6f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), 100.0f, 1 << 4},
        {"pointing away", Ray({0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), 100.0f, 1 << 4},
        {"too short", Ray({0.0f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), 1.5f, 1 << 4},
        {"other layers", Ray({0.0f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), 100.0f, ~(1 << 4)},
    };
    for (const Miss& m : misses) {
        // The earlier hit is wiped first, so a null collider afterwards shows that a miss writes
        // nothing into the buffer.
        hits[0] = RaycastHit{};
        EXPECT_EQ(engine::Physics::raycastNonAlloc(m.ray, hits, 1, m.distance, m.mask), 0) << m.why;
        EXPECT_EQ(hits[0].collider, nullptr) << m.why;
    }
}

TEST_F(GridMeshTest, aFingerOnTheLinesBetweenCellsStillHits) {
    makeGrid(true);
    auto& cameraObject = GameObject::create("Camera");
    cameraObject.transform().setPosition({0.0f, 5.2f, 0.0f});
    cameraObject.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.setPixelSize({540.0f, 960.0f});
    RaycastHit hits[1];
    // Steps of 0.1 from -1.4 land on the corners where cells meet. The bound of 1.45 leaves room
    // for the rounding that builds up in x and z, so 1.4 is still visited.
    for (float x = -1.4f; x < 1.45f; x += 0.1f)
        for (float z = -1.4f; z < 1.45f; z += 0.1f) {
            // Going to the screen and back as a ray adds rounding, so the ray may fall to either
            // side of a shared edge; a gap between triangles would show up as a miss.
            const glm::vec2 screen(camera.worldToScreenPoint({x, 0.0f, z}));
            ASSERT_EQ(engine::Physics::raycastNonAlloc(camera.screenPointToRay(screen), hits, 1, 100.0f), 1) << x << ", " << z;
        }
}

TEST_F(GridMeshTest, oneHitBufferKeepsTheNearestOfStackedSurfaces) {
    GridMesh& low = makeGrid(true);
    GridMesh& high = makeGrid(true);
    high.transform().setPosition({0.0f, 0.5f, 0.0f});
    // With room for one hit, the query must choose: the high surface is 2.5 from the ray's origin,
    // the low one 3. The low grid was made first, so taking the first collider found would
    // probably fail.
    RaycastHit hits[1];
    ASSERT_EQ(engine::Physics::raycastNonAlloc(Ray({0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), hits, 1, 100.0f), 1);
    EXPECT_EQ(hits[0].gameObject(), &high.gameObject());
    // Deactivating the object must take its collider out of the query at once, since no frame runs
    // before the next ray.
    high.gameObject().setActive(false);
    ASSERT_EQ(engine::Physics::raycastNonAlloc(Ray({0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), hits, 1, 100.0f), 1);
    EXPECT_EQ(hits[0].gameObject(), &low.gameObject());
}
