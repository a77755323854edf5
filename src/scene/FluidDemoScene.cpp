/*
 * Turns finger strokes over the tank into splats of colour in the fluid simulation. A press finds
 * the fluid point under the finger, held updates drag the splat point after it, and a release
 * moves on to the next turn, which picks the colour. When the context is headless, update() also
 * posts the scripted strokes as pointer events, which come back through the same three handlers.
 * The screenshot hook reads the simulation's captured texture back and saves it as a PNG.
 */
#include "scene/FluidDemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Physics.h"
#include "engine/render/Texture2D.h"
#include "fluid/FluidSimUtility.h"
#include "fluid/FluidSimulation.h"
#include "scene/TankRig.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

const engine::Color kPours[] = {
    {0.92f, 0.20f, 0.24f, 1.0f}, // red
    {0.16f, 0.45f, 0.90f, 1.0f}, // blue
    {0.98f, 0.80f, 0.16f, 1.0f}, // yellow
};
// Must not exceed the number of entries in kPours: hold() indexes that array with any turn below
// this, and splats a clear colour from this turn on.
constexpr int kTurns = 3;

// One scripted finger stroke over the tank: fluid-space points visited at even speed.
struct Stroke {
    float seconds;
    std::vector<glm::vec2> path;
};

// Each segment gets an equal share of t, whatever its length. With five points, t = 0.5 gives f =
// 2, the third point; at t = 1 the index is held at 3 with a fraction of 1, which yields the last
// point without reading past it. The path must not be empty.
glm::vec2 alongPath(const std::vector<glm::vec2>& path, float t) {
    if (path.size() == 1) return path.front();
    const float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(f), path.size() - 2);
    return glm::mix(path[i], path[i + 1], f - static_cast<float>(i));
}

std::vector<glm::vec2> loop(glm::vec2 centre, float r0, float r1, float turns, float start) {
    std::vector<glm::vec2> p;
    const int points = 32;
    for (int i = 0; i < points; ++i) {
        // Dividing by points - 1 lets t reach exactly 1, so the last point lies at radius r1 after
        // the full number of turns.
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        const float a = start + t * turns * 6.2831853f;
        const float r = glm::mix(r0, r1, t);
        p.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return p;
}

// Each colour poured in slow loops over its own part of the tank, then one stroke that stirs
// through all three, then a turn in the middle, as a player would draw them.
std::vector<Stroke> script() {
    // Order matters: release() counts strokes, so the first three take the colours of kPours and
    // the later ones stir.
    return {
        {1.2f, loop({0.30f, 0.66f}, 0.02f, 0.08f, 1.5f, 0.0f)},
        {1.2f, loop({0.70f, 0.64f}, 0.02f, 0.08f, 1.5f, 3.1f)},
        {1.2f, loop({0.50f, 0.30f}, 0.02f, 0.08f, 1.5f, 1.5f)},
        {1.2f, {{0.15f, 0.75f}, {0.40f, 0.55f}, {0.60f, 0.70f}, {0.80f, 0.45f}, {0.55f, 0.30f}, {0.30f, 0.40f}}},
        {0.8f, loop({0.50f, 0.52f}, 0.16f, 0.10f, 0.75f, 0.0f)},
        {1.0f, {{0.20f, 0.25f}, {0.35f, 0.60f}, {0.50f, 0.35f}, {0.65f, 0.70f}, {0.80f, 0.35f}}},
    };
}

// Pours with one finger: the splat point follows the finger over the tank at most one tank
// width per second; each lift moves to the next colour, and after the last one strokes stir.
class DemoPourer : public engine::Component {
public:
    DemoPourer(FluidSimulation& sim, engine::Camera& camera, bool scripted)
        : sim_(&sim), camera_(&camera), scripted_(scripted), strokes_(script()) {}

protected:
    void start() override {
        sim_->startSimulation();
        engine::Input::onFingerDown([this](const engine::Finger& f) { press(f.screenPosition); }).addTo(gameObject());
        engine::Input::onFingerUpdate([this](const engine::Finger& f) { if (!f.down) hold(f.screenPosition); })
            .addTo(gameObject());
        engine::Input::onFingerUp([this](const engine::Finger&) { release(); }).addTo(gameObject());
    }

    // The script drives the same path as a mouse: screen points through the real input queue.
    void update() override {
        if (!scripted_ || stroke_ >= strokes_.size()) return;
        const Stroke& s = strokes_[stroke_];
        const glm::vec2 at = toScreen(alongPath(s.path, strokeTime_ / s.seconds));
        using Kind = engine::PointerEvent::Kind;
        engine::Input::handlePointerEvent({strokeTime_ == 0.0f ? Kind::Down : Kind::Move, 0, at});
        strokeTime_ += engine::Time::deltaTime();
        // The clock moves on after the point is posted, so the lift repeats the point just sent.
        // Setting the time back to exactly zero is what makes the next update post a Down.
        if (strokeTime_ > s.seconds) {
            engine::Input::handlePointerEvent({Kind::Up, 0, at});
            strokeTime_ = 0.0f;
            ++stroke_;
        }
    }

private:
    // Where a fluid-space point of the tank appears on the screen.
    glm::vec2 toScreen(glm::vec2 fluid) const {
        // Fluid (0.5, 0.5) is the world origin, and fluid y runs along world z.
        const glm::vec3 world((fluid.x - 0.5f) * TankRig::TANK_SIZE, 0.0f, (fluid.y - 0.5f) * TankRig::TANK_SIZE);
        return glm::vec2(camera_->worldToScreenPoint(world));
    }

    // Leaves `fluid` untouched on a miss.
    bool hitTank(glm::vec2 screen, glm::vec2& fluid) {
        if (engine::Physics::raycastNonAlloc(camera_->screenPointToRay(screen), hit_, 1, 100.0f, 1 << TankRig::TANK_LAYER) == 0)
            return false;
        fluid = hit_[0].textureCoord;
        return true;
    }

    void press(glm::vec2 screen) {
        pouring_ = hitTank(screen, point_);
    }

    void hold(glm::vec2 screen) {
        glm::vec2 target;
        if (!pouring_ || !hitTank(screen, target)) return;
        const float reach = engine::Time::deltaTime();
        const glm::vec2 toTarget = target - point_;
        const float distance = glm::length(toTarget);
        // At 1/60 s a frame the reach is about 0.017, so a target 0.1 away is approached by a
        // sixth of the gap. The first branch also covers a finger at rest, where dividing by a
        // zero distance would give NaN.
        const glm::vec2 next = distance <= reach ? target : point_ + toTarget / distance * reach;
        const glm::vec2 velocity = FluidSimUtility::strechtToFullRange(next) - FluidSimUtility::strechtToFullRange(point_);
        point_ = next;
        sim_->splat(turn_ < kTurns ? kPours[turn_] : engine::Color::clear(), point_, velocity);
    }

    void release() {
        // A press that missed the tank uses up no turn.
        if (!pouring_) return;
        pouring_ = false;
        ++turn_;
    }

    FluidSimulation* sim_;
    engine::Camera* camera_;
    bool scripted_;
    std::vector<Stroke> strokes_;
    std::size_t stroke_ = 0;
    float strokeTime_ = 0.0f;
    engine::RaycastHit hit_[1];
    bool pouring_ = false;
    glm::vec2 point_{0.0f};
    int turn_ = 0;
};

} // namespace

void buildFluidDemoScene(SceneContext& context) {
    TankRig rig = buildTankRig();
    FluidSimulation& sim = *rig.simulation;
    rig.tank->addComponent<DemoPourer>(sim, *rig.camera, context.headless);
    rig.tank->setActive(true);

    // Holds the simulation by reference, so it must not be called once the simulation is gone.
    context.screenshot = [&sim](const std::string& path, std::string& error) {
        const auto dye = sim.capturedRenderTexture();
        if (!dye) {
            error = "the fluid has not started yet";
            return false;
        }
        engine::Texture2D picture(dye->width(), dye->height(), engine::TextureFormat::RGBAFloat, "dye");
        engine::Graphics::setActiveRenderTarget(dye.get());
        const bool read = picture.readPixels(0, 0, dye->width(), dye->height(), 0, 0);
        // Unbound before the result is checked, so a failed read does not leave the dye as the
        // active target.
        engine::Graphics::setActiveRenderTarget(nullptr);
        if (!read) {
            error = "the dye could not be read back";
            return false;
        }
        return picture.savePNG(path, error, false);
    };
}
