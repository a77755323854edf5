#include "scene/TankRig.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "pouring/GridMesh.h"
#include "scene/TankBody.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The phone's view: tipped 28° from straight down, so the near wall and the rim read as a tank,
// far enough back that the whole rim fits the portrait screen's width between the order card and
// the turn list.
constexpr float kCameraPitch = 62.0f;   // degrees below the horizon
constexpr float kCameraDistance = 6.7f; // world units from the liquid's centre
constexpr float kCameraAim = -0.15f;    // the point looked at, along z: the tank sits a little high

constexpr float kReferenceAspect = 9.0f / 16.0f;
constexpr float kReferenceFov = 60.0f; // vertical degrees on the reference screen

// On a screen narrower than the reference (a tall phone) the view widens so the whole tank still
// fits across it; a wider screen keeps the reference's vertical view. Runs before the frame is
// drawn and before the next frame's touches are cast.
class FitTankToScreen : public engine::Component {
protected:
    void start() override { fit(); }
    void lateUpdate() override { fit(); }

private:
    void fit() {
        auto* camera = getComponent<engine::Camera>();
        const float aspect = camera->aspect();
        if (aspect <= 0.0f || aspect >= kReferenceAspect) {
            camera->fieldOfView = kReferenceFov;
            return;
        }
        const float halfWidth = std::tan(glm::radians(kReferenceFov * 0.5f)) * kReferenceAspect;
        camera->fieldOfView = std::min(glm::degrees(2.0f * std::atan(halfWidth / aspect)), 100.0f);
    }
};

} // namespace

TankRig buildTankRig(const TankStyle& style) {
    auto sky = std::make_shared<engine::Material>(engine::Shader::find("Pourtide/SkyGradient"), "Sky");
    sky->setColor("_Color1", engine::Color{0.98f, 0.86f, 0.78f, 1.0f});
    sky->setColor("_Color2", engine::Color{0.55f, 0.75f, 0.95f, 1.0f});
    engine::RenderSettings::setSkybox(sky);

    TankRig rig;
    auto& cameraObject = engine::GameObject::create("Main Camera");
    cameraObject.setTag("MainCamera");
    const float pitch = glm::radians(kCameraPitch);
    cameraObject.transform().setPosition(
        {0.0f, kCameraDistance * std::sin(pitch), kCameraAim - kCameraDistance * std::cos(pitch)});
    cameraObject.transform().setEulerAngles({kCameraPitch, 0.0f, 0.0f}); // +z up the screen
    rig.camera = &cameraObject.addComponent<engine::Camera>();
    cameraObject.addComponent<FitTankToScreen>();

    // Built inactive so that every part is in place before the first hooks run.
    auto& tank = engine::GameObject::create("Tank");
    tank.setActive(false);
    tank.setLayer(TankRig::TANK_LAYER);
    tank.setTag("FluidSim");
    tank.addComponent<engine::MeshFilter>();
    auto surface = std::make_shared<engine::Material>(engine::Shader::find("Pourtide/TankSurface"), "Liquid");
    tank.addComponent<engine::MeshRenderer>().setSharedMaterial(surface);
    auto& grid = tank.addComponent<GridMesh>();
    grid.setCreateOnStart(true);
    grid.setShouldCreateCollider(true);
    rig.simulation = &tank.addComponent<FluidSimulation>();
    rig.tank = &tank;
    rig.body = &buildTankBody(style);
    setTankStyle(rig, style);
    return rig;
}

void setTankStyle(const TankRig& rig, const TankStyle& style) {
    restyleTankBody(*rig.body, style);
    if (auto* renderer = rig.tank->getComponent<engine::MeshRenderer>())
        if (auto surface = renderer->material()) styleTankSurface(*surface, style);
}
