#include "scene/TankRig.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "pouring/GridMesh.h"

#include <memory>

TankRig buildTankRig() {
    auto sky = std::make_shared<engine::Material>(engine::Shader::find("Pourtide/SkyGradient"), "Sky");
    sky->setColor("_Color1", engine::Color{0.98f, 0.86f, 0.78f, 1.0f});
    sky->setColor("_Color2", engine::Color{0.55f, 0.75f, 0.95f, 1.0f});
    engine::RenderSettings::setSkybox(sky);

    TankRig rig;
    auto& cameraObject = engine::GameObject::create("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0.0f, 5.2f, 0.0f});
    cameraObject.transform().setEulerAngles({90.0f, 0.0f, 0.0f}); // straight down, +z up the screen
    rig.camera = &cameraObject.addComponent<engine::Camera>();

    // Built inactive so that every part is in place before the first hooks run.
    auto& tank = engine::GameObject::create("Tank");
    tank.setActive(false);
    tank.setLayer(TankRig::TANK_LAYER);
    tank.setTag("FluidSim");
    tank.addComponent<engine::MeshFilter>();
    auto surface = std::make_shared<engine::Material>(engine::Shader::find("Pourtide/Unlit"), "Liquid");
    tank.addComponent<engine::MeshRenderer>().setSharedMaterial(surface);
    auto& grid = tank.addComponent<GridMesh>();
    grid.setCreateOnStart(true);
    grid.setShouldCreateCollider(true);
    rig.simulation = &tank.addComponent<FluidSimulation>();
    rig.tank = &tank;
    return rig;
}
