#include "scene/BarsDemoScene.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/ui/UiKit.h"
#include "fluid/FluidSimUtility.h"
#include "fluid/FluidSimulation.h"
#include "painting/ColorFillUIManager.h"
#include "scene/PourHud.h"
#include "scene/TankRig.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

// Seconds poured on each turn, unequal so the pour-time bar shows shares; then a stir.
constexpr float kTurnSeconds[] = {1.4f, 0.7f, 1.0f, 0.6f, 0.8f, 0.9f};
constexpr float kStirSeconds = 1.6f;
constexpr float kPause = 0.25f; // between turns, as a finger lifts and comes down again

class ScriptedPour : public engine::Component {
public:
    ScriptedPour(FluidSimulation& sim, PourHud hud) : sim_(&sim), hud_(hud) {}

protected:
    // The bars take their widths before their first frame, so the stage is set up after it.
    void start() override {
        sim_->startSimulation();
        hud_.setupForStage();
        hud_.colorFill->startCalculatingWidth();
    }

    void update() override {
        GameManager& gm = GameManager::Instance();
        const PaintableObject& stage = gm.currentPaintableObject();
        const int step = gm.currentStep.value();
        const bool stirring = step >= gm.maxSteps();
        const float length = stirring ? kStirSeconds : kTurnSeconds[static_cast<std::size_t>(step) % std::size(kTurnSeconds)];
        const float dt = engine::Time::deltaTime();
        t_ += dt;
        if (t_ > length + kPause) {
            if (stirring) return;
            t_ = 0.0f;
            gm.proceedStep();
            return;
        }
        if (t_ > length) return;

        // Each turn circles its own spot of the tank; the stir sweeps across all of them.
        const float a = t_ * 5.0f + static_cast<float>(step) * 2.1f;
        const glm::vec2 centre = stirring ? glm::vec2(0.5f) : glm::vec2(0.5f) + 0.2f * glm::vec2(std::cos(step * 2.4f), std::sin(step * 2.4f));
        const float radius = stirring ? 0.28f : 0.03f + 0.05f * t_ / length;
        const glm::vec2 point = centre + radius * glm::vec2(std::cos(a), std::sin(a));
        const glm::vec2 velocity = FluidSimUtility::strechtToFullRange(point) - FluidSimUtility::strechtToFullRange(last_);
        last_ = point;
        if (stirring) {
            sim_->splat(engine::Color::clear(), point, velocity);
            return;
        }
        const engine::Color color = stage.targetColors.at(static_cast<std::size_t>(stage.colorTurns[static_cast<std::size_t>(step)])).color;
        sim_->splat(color, point, velocity);
        hud_.colorFill->addTimeOnColor(color);
    }

private:
    FluidSimulation* sim_;
    PourHud hud_;
    float t_ = 0.0f;
    glm::vec2 last_{0.5f};
};

} // namespace

void buildBarsDemoScene(SceneContext& context) {
    context.screenshot = engine::saveWindowScreenshot;
    GameManager& gm = GameManager::Instance();
    int longest = 0;
    for (int k = 0; k < gm.stageCount(); ++k)
        if (gm.paintableObjects()[static_cast<std::size_t>(k)]->colorTurns.size() >
            gm.paintableObjects()[static_cast<std::size_t>(longest)]->colorTurns.size())
            longest = k;
    gm.stageNumber = longest; // in memory only: the demo saves nothing
    gm.currentStep.setValue(0);

    TankRig rig = buildTankRig();
    engine::RectTransform& canvas = engine::UiKit::canvas("HudCanvas");
    PourHud hud = buildPourHud(canvas);
    rig.tank->addComponent<ScriptedPour>(*rig.simulation, hud);
    rig.tank->setActive(true);
}
