// Camera projection, the forward renderer's sky, lit and unlit meshes, and mesh recalculation.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 2 × 2 quad in the x-y plane facing −z (towards a camera on −z), UVs 0..1.
std::shared_ptr<Mesh> quad() {
    auto m = std::make_shared<Mesh>("Quad");
    m->setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    m->setUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Winding sets the side: for the first triangle, cross(v2 − v0, v1 − v0) = (2, 2, 0) × (2, 0,
    // 0) = (0, 0, −4), so the face points along −z.
    m->setTriangles({0, 2, 1, 0, 3, 2});
    m->recalculateBounds();
    m->recalculateNormals();
    m->recalculateTangents();
    return m;
}

// Holds one camera and a small view that pixel() renders and reads. The base set-up runs first
// because rendering needs its GL context, and the Application comes before the objects created
// under it. The sky is a static setting, so it is cleared on both sides of a test.
class ForwardRenderer : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        app = std::make_unique<Application>();
        auto& cameraObject = GameObject::create("Camera");
        cameraObject.transform().setPosition({0, 0, -5});
        camera = &cameraObject.addComponent<Camera>();
        camera->setTargetTexture(std::make_shared<RenderTexture>(32, 32, RenderTextureFormat::RGBA8, "view", true));
        // At distance 5, half the view is 5 · tan 20° ≈ 1.82 units high, so the quad's half-size
        // of 1 covers about 8.8 of the 16 texels from the centre to the edge: (16, 16) hits it and
        // (0, 0) misses.
        camera->fieldOfView = 40.0f;
        RenderSettings::setSkybox(nullptr);
    }
    void TearDown() override {
        RenderSettings::setSkybox(nullptr);
        app.reset();
    }

    MeshRenderer& addQuad(std::shared_ptr<Material> material) {
        auto& object = GameObject::create("Quad");
        object.addComponent<MeshFilter>().setMesh(quad());
        auto& r = object.addComponent<MeshRenderer>();
        r.setSharedMaterial(std::move(material));
        return r;
    }

    // Renders a fresh frame on each call, so changes to the scene between two calls show in the
    // second.
    Color pixel(int x, int y) {
        Renderer::render(*camera);
        return testgl::readBack(*camera->targetTexture())->getPixel(x, y);
    }

    std::unique_ptr<Application> app;
    Camera* camera = nullptr;
};

} // namespace

TEST_F(ForwardRenderer, theSkyBlendsItsTwoColoursFromBottomToTop) {
    auto sky = std::make_shared<Material>(Shader::find("Pourtide/SkyGradient"), "Sky");
    sky->setColor("_Color1", Color{1, 0, 0, 1});
    sky->setColor("_Color2", Color{0, 0, 1, 1});
    RenderSettings::setSkybox(sky);
    // Row 0 is the bottom. The outermost rows are sampled half a texel inside the edge, where the
    // blend may have begun, hence limits of 0.95 and 0.05 rather than pure colours.
    const Color bottom = pixel(16, 0), top = pixel(16, 31);
    EXPECT_GT(bottom.r, 0.95f);
    EXPECT_LT(bottom.b, 0.05f);
    EXPECT_GT(top.b, 0.95f);
    EXPECT_LT(top.r, 0.05f);
    RenderSettings::setSkybox(nullptr);
    camera->backgroundColor = {0, 1, 0, 1};
    EXPECT_GT(pixel(16, 16).g, 0.95f); // no sky: the background colour
}

// The sky goes behind the meshes (drawn after them, where the depth buffer holds nothing), or,
// into a target without a depth buffer, first under them: either way the mesh shows in front.
TEST_F(ForwardRenderer, theSkyShowsOnlyWhereNoMeshIs) {
    auto sky = std::make_shared<Material>(Shader::find("Pourtide/SkyGradient"), "Sky");
    sky->setColor("_Color1", Color{1, 0, 0, 1});
    // Both ends are red, so the corner's height in the gradient does not matter.
    sky->setColor("_Color2", Color{1, 0, 0, 1});
    RenderSettings::setSkybox(sky);
    auto green = std::make_shared<Material>(Shader::find("Pourtide/Unlit"), "Green");
    green->setMainTexture(Texture2D::whiteTexture());
    green->setColor(Color{0, 1, 0, 1});
    addQuad(green);
    for (bool depth : {true, false}) {
        camera->setTargetTexture(std::make_shared<RenderTexture>(32, 32, RenderTextureFormat::RGBA8, "view", depth));
        const Color centre = pixel(16, 16), corner = pixel(0, 0);
        EXPECT_GT(centre.g, 0.95f) << depth;
        EXPECT_LT(centre.r, 0.05f) << depth;
        EXPECT_GT(corner.r, 0.95f) << depth;
        EXPECT_LT(corner.g, 0.05f) << depth;
    }
}

TEST_F(ForwardRenderer, unlitShowsTextureTimesColourAndLitAddsLightToAmbient) {
    camera->clear = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    auto unlit = std::make_shared<Material>(Shader::find("Pourtide/Unlit"), "Dye");
    auto picture = std::make_shared<Texture2D>(2, 2);
    picture->fill({0.5f, 1.0f, 1.0f, 1.0f});
    picture->apply();
    unlit->setMainTexture(picture);
    unlit->setColor(Color{1.0f, 0.5f, 1.0f, 1.0f});
    MeshRenderer& r = addQuad(unlit);
    // (0.5, 1, 1) × (1, 0.5, 1) = (0.5, 0.5, 1): red tests the texture, green the colour.
    const Color c = pixel(16, 16);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 1.0f, 0.01f);
    EXPECT_LT(pixel(0, 0).r, 0.01f); // the quad does not fill the view

    auto lit = std::make_shared<Material>(Shader::find("Pourtide/Lit"), "Mug");
    lit->setMainTexture(Texture2D::whiteTexture());
    lit->setColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    r.setSharedMaterial(lit);
    RenderSettings::setAmbientLight({0.2f, 0.2f, 0.2f, 1});
    auto& lightObject = GameObject::create("Sun");
    Light& light = lightObject.addComponent<Light>();
    light.color = {0.5f, 0.5f, 0.5f, 1};
    lightObject.transform().setEulerAngles({0, 0, 0}); // shining along +z, straight at the quad's front
    // Ambient 0.2 plus light 0.5 at full incidence gives 0.7. Turned by 90° the light runs
    // parallel to the quad and its share falls to 0.
    EXPECT_NEAR(pixel(16, 16).r, 0.7f, 0.02f);
    lightObject.transform().setEulerAngles({0, 90, 0}); // grazing: ambient only
    EXPECT_NEAR(pixel(16, 16).r, 0.2f, 0.02f);
    r.gameObject().setLayer(3);
    // Clears bit 3 and leaves the others set, so the quad's layer is skipped and the black
    // background shows.
    camera->cullingMask = ~(1 << 3);
    EXPECT_LT(pixel(16, 16).r, 0.01f); // culled
}

TEST_F(ForwardRenderer, screenPointsAndRaysAgree) {
    // Without a target the camera takes its size from setPixelSize, so the middle of the view is
    // (100, 50).
    camera->setTargetTexture(nullptr);
    camera->setPixelSize({200.0f, 100.0f});
    camera->transform().setPosition({1, 2, -3});
    camera->transform().setEulerAngles({20, 30, 0});
    const glm::vec3 world(0.5f, 0.25f, 2.0f);
    const glm::vec3 screen = camera->worldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    const Ray ray = camera->screenPointToRay({screen.x, screen.y});
    const glm::vec3 toPoint = glm::normalize(world - ray.origin);
    // For unit vectors a dot product of 1 means the same direction; 1e-5 allows an angle of about
    // 0.26°.
    EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-5f);
    const Ray centre = camera->screenPointToRay({100.0f, 50.0f});
    EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1.0f, 1e-5f);
    EXPECT_LT(camera->worldToScreenPoint(camera->transform().position() - camera->transform().forward()).z, 0.0f);
    EXPECT_EQ(Camera::main(), camera);
}

TEST(MeshGeometry, recalculatedNormalsAndTangentsFollowWindingAndUVs) {
    auto m = quad();
    for (const auto& n : m->normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    for (const auto& t : m->tangents()) {
        EXPECT_NEAR(t.x, 1.0f, 1e-5f);
        EXPECT_NEAR(std::abs(t.w), 1.0f, 1e-6f);
    }
    // Adding a sub-mesh reuses the same vertices, so the bounds stay 2 × 2 × 0; an index past the
    // last gives an empty list rather than an error.
    m->setSubMeshCount(2);
    m->setTriangles({0, 1, 2}, 1);
    EXPECT_EQ(m->subMeshCount(), 2);
    EXPECT_EQ(m->triangles(1).size(), 3u);
    EXPECT_TRUE(m->triangles(5).empty());
    EXPECT_EQ(m->bounds().size(), glm::vec3(2, 2, 0));
}

TEST(MeshRendererMaterials, perObjectCopiesLeaveTheSharedMaterialsAlone) {
    Application app;
    auto& object = GameObject::create("Mug");
    auto& r = object.addComponent<MeshRenderer>();
    // No shader is needed, as nothing is drawn, so the test runs without the GL fixture.
    auto body = std::make_shared<Material>(nullptr, "Body");
    auto handle = std::make_shared<Material>(nullptr, "Handle");
    r.setSharedMaterials({body, handle});
    EXPECT_EQ(r.sharedMaterial(), body);
    const auto copies = r.materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], body);
    EXPECT_EQ(copies[1]->name(), "Handle (Instance)");
    // Compares pointers, so a second call that cloned again would fail.
    EXPECT_EQ(r.materials(), copies); // made once
    copies[0]->setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(body->color(), Color::white());
    // Assigning shared materials after copies exist replaces what the renderer holds:
    // sharedMaterial() gives `body` itself, not the red copy.
    r.setSharedMaterials({body});
    EXPECT_EQ(r.sharedMaterial(), body);
}
