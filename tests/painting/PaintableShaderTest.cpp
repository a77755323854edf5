// The painted surface's shader: the dye (a premultiplied layer) lies over the base colour by its
// alpha, so an undyed place shows the base, not black, and dye shows as poured.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

using namespace engine;

using PaintableShader = GLTest;

TEST_F(PaintableShader, UndyedPlacesShowTheWhiteBaseAndDyedOnesTheDye) {
    Application app;
    RenderSettings::setSkybox(nullptr);
    const Color ambient = RenderSettings::ambientLight();
    RenderSettings::setAmbientLight(Color::white()); // light from everywhere: the colour as it is
    auto& cameraObject = GameObject::create("Camera");
    cameraObject.transform().setPosition({0, 0, -5});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.setTargetTexture(std::make_shared<RenderTexture>(32, 32, RenderTextureFormat::RGBA8, "view", true));
    camera.fieldOfView = 40.0f;

    // The left half of the field holds no dye (alpha 0), the right half red dye.
    auto dye = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBAFloat);
    dye->setPixel(0, 0, Color::clear());
    dye->setPixel(1, 0, {0.9f, 0.1f, 0.1f, 1.0f});
    dye->apply();
    auto material = std::make_shared<Material>(Shader::find("Pourtide/Paintable"), "Body_Paint");
    material->setMainTexture(dye);
    material->setColor(Color::white());

    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->setUVs({{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.5f}, {0.25f, 0.5f}});
    mesh->setTriangles({0, 2, 1, 0, 3, 2});
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    auto& quad = GameObject::create("Quad");
    quad.addComponent<MeshFilter>().setMesh(mesh);
    quad.addComponent<MeshRenderer>().setSharedMaterial(material);

    Renderer::render(camera);
    auto view = testgl::readBack(*camera.targetTexture());
    // The quad covers pixels 8 to 23; near its left edge it samples the undyed texel, near its
    // right edge the dye.
    const Color undyed = view->getPixel(9, 16), dyed = view->getPixel(22, 16);
    EXPECT_GT(undyed.r, 0.95f);
    EXPECT_GT(undyed.g, 0.95f);
    EXPECT_GT(dyed.r, 0.8f);
    EXPECT_LT(dyed.g, 0.3f);
    RenderSettings::setAmbientLight(ambient);
}
