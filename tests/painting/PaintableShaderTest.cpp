// The painted surface's shader: the dye (a premultiplied layer) lies over the base colour by its
// alpha, so an undyed place shows the base, not black, and dye shows as poured.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

using PaintableShader = GLTest;

namespace {

// A camera 5 units back from the origin, looking at it, into a 32 × 32 picture.
Camera& viewCamera() {
    auto& cameraObject = GameObject::create("Camera");
    cameraObject.transform().setPosition({0, 0, -5});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.setTargetTexture(std::make_shared<RenderTexture>(32, 32, RenderTextureFormat::RGBA8, "view", true));
    camera.fieldOfView = 40.0f;
    return camera;
}

// A 2 × 2 quad at the origin facing the camera, painted with `material` over `uvs` (corners from
// the bottom left, anticlockwise).
void addQuad(const std::shared_ptr<Material>& material, std::vector<glm::vec2> uvs) {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->setUVs(std::move(uvs));
    mesh->setTriangles({0, 2, 1, 0, 3, 2});
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    auto& quad = GameObject::create("Quad");
    quad.addComponent<MeshFilter>().setMesh(mesh);
    quad.addComponent<MeshRenderer>().setSharedMaterial(material);
}

} // namespace

TEST_F(PaintableShader, UndyedPlacesShowTheWhiteBaseAndDyedOnesTheDye) {
    Application app;
    RenderSettings::setSkybox(nullptr);
    const Color ambient = RenderSettings::ambientLight();
    RenderSettings::setAmbientLight(Color::white()); // light from everywhere: the colour as it is
    Camera& camera = viewCamera();

    // The left half of the field holds no dye (alpha 0), the right half red dye; two texels each,
    // so that the pixels looked at sample one kind only, not the blend across the boundary.
    auto dye = std::make_shared<Texture2D>(4, 1, TextureFormat::RGBAFloat);
    for (int x = 0; x < 4; ++x) dye->setPixel(x, 0, x < 2 ? Color::clear() : Color(0.9f, 0.1f, 0.1f, 1.0f));
    dye->apply();
    auto material = std::make_shared<Material>(Shader::find("Pourtide/Paintable"), "Body_Paint");
    material->setMainTexture(dye);
    material->setColor(Color::white());

    // Its texture runs along the middle row of the dye, left to right.
    addQuad(material, {{0.125f, 0.5f}, {0.875f, 0.5f}, {0.875f, 0.5f}, {0.125f, 0.5f}});

    Renderer::render(camera);
    auto view = testgl::readBack(*camera.targetTexture());
    // The quad covers pixels 8 to 23; near its left edge it samples the undyed texels, near its
    // right edge the dye.
    const Color undyed = view->getPixel(9, 16), dyed = view->getPixel(22, 16);
    EXPECT_GT(undyed.r, 0.95f);
    EXPECT_GT(undyed.g, 0.95f);
    EXPECT_GT(dyed.r, 0.8f);
    EXPECT_LT(dyed.g, 0.3f);
    RenderSettings::setAmbientLight(ambient);
}

// A white surface keeps its shading under the light: the face turned straight to it is white and
// one turned a little away is a shade darker, where light added over a full ambient would burn
// both out to the same flat white (the inside of a white mug read as a lid).
TEST_F(PaintableShader, AWhiteSurfaceKeepsItsShadingUnderTheLight) {
    Application app;
    RenderSettings::setSkybox(nullptr);
    Camera& camera = viewCamera();
    auto material = std::make_shared<Material>(Shader::find("Pourtide/Paintable"), "MugInside");
    material->setColor(Color::white());
    material->setMainTexture(nullptr); // undyed, as every unpainted part
    addQuad(material, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    auto& light = GameObject::create("Light");
    light.addComponent<Light>();

    auto brightnessWithLightTurned = [&](float degrees) {
        light.transform().setEulerAngles({0.0f, degrees, 0.0f}); // along +z, onto the face
        Renderer::render(camera);
        return testgl::readBack(*camera.targetTexture())->getPixel(16, 16).r;
    };
    const float headOn = brightnessWithLightTurned(0.0f), aside = brightnessWithLightTurned(30.0f);
    EXPECT_GT(headOn, 0.95f);
    EXPECT_GT(headOn - aside, 0.04f) << "head on " << headOn << ", 30 degrees aside " << aside;
}
