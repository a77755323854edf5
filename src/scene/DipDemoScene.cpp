#include "scene/DipDemoScene.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "engine/render/WindowScreenshot.h"
#include "fluid/FluidSimUtility.h"
#include "economy/CoinEarned.h"
#include "painting/ColorFillUIManager.h"
#include "painting/EvaluateResult.h"
#include "painting/PaintableObjectLoader.h"
#include "scene/PaintableRig.h"
#include "scene/PourHud.h"
#include "scene/ResultsScreen.h"
#include "scene/TankRig.h"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace {

constexpr float TURN_SECONDS = 1.8f;
constexpr float STIR_SECONDS = 2.2f;
constexpr float ORDER_SECONDS = 1.5f; // the preview pulses, as while the customer's order is read

// Runs the stage: pour, stir, dip, results. Each phase is a plain timed step of one routine.
class DipDemoDirector : public engine::Component {
public:
    DipDemoDirector(TankRig rig, PourHud hud, PaintableRig object, std::shared_ptr<engine::Texture2D> dyePicture)
        : rig_(rig), hud_(hud), object_(object), dyePicture_(std::move(dyePicture)) {}

protected:
    void start() override { engine::startRoutine(*this, play()); }

private:
    engine::Routine play() {
        GameManager& gm = GameManager::Instance();
        object_.showOrder();
        co_await engine::waitSeconds(ORDER_SECONDS);
        object_.hidePreview();
        hud_.setupForStage();
        hud_.colorFill->startCalculatingWidth();
        rig_.simulation->startSimulation();
        co_await engine::nextFrame();

        const PaintableObject& stage = gm.currentPaintableObject();
        if (dyePicture_) {
            rig_.simulation->setDefaultTexture(dyePicture_);
            rig_.simulation->resetRenderTextures();
            // A picture stands for the whole pour: every turn gets an equal share of the time.
            for (int32_t turn : stage.colorTurns)
                for (int f = 0; f < 60; ++f) hud_.colorFill->addTimeOnColor(stage.targetColors[static_cast<std::size_t>(turn)].color);
            while (gm.currentStep.value() < gm.maxSteps()) gm.proceedStep();
        } else {
            while (gm.currentStep.value() < gm.maxSteps()) {
                const int step = gm.currentStep.value();
                const engine::Color color = stage.targetColors[static_cast<std::size_t>(stage.colorTurns[static_cast<std::size_t>(step)])].color;
                for (float t = 0.0f; t < TURN_SECONDS; t += engine::Time::deltaTime()) {
                    pour(step, t, color);
                    co_await engine::nextFrame();
                }
                gm.proceedStep();
            }
            for (float t = 0.0f; t < STIR_SECONDS; t += engine::Time::deltaTime()) {
                stir(t);
                co_await engine::nextFrame();
            }
        }

        object_.choreography->play();
    }

    void pour(int step, float t, const engine::Color& color) {
        // Each turn swirls outward from its own spot, as a finger circling there would.
        const float a = t * 6.0f + static_cast<float>(step) * 2.1f;
        const float spot = static_cast<float>(step) * 2.4f;
        const glm::vec2 centre = glm::vec2(0.5f) + 0.12f * glm::vec2(std::cos(spot), std::sin(spot));
        const float radius = 0.02f + 0.2f * t / TURN_SECONDS;
        splat(color, centre + radius * glm::vec2(std::cos(a), std::sin(a)));
        hud_.colorFill->addTimeOnColor(color);
    }

    void stir(float t) {
        // A figure of eight across the middle of the field, where the object's film lies.
        const float a = glm::two_pi<float>() * t / STIR_SECONDS;
        splat(engine::Color::clear(), glm::vec2(0.5f) + glm::vec2(0.2f * std::sin(a), 0.12f * std::sin(2.0f * a)));
    }

    void splat(const engine::Color& color, glm::vec2 point) {
        const glm::vec2 velocity = FluidSimUtility::strechtToFullRange(point) - FluidSimUtility::strechtToFullRange(last_);
        last_ = point;
        rig_.simulation->splat(color, point, velocity);
    }

    TankRig rig_;
    PourHud hud_;
    PaintableRig object_;
    std::shared_ptr<engine::Texture2D> dyePicture_;
    glm::vec2 last_{0.5f};
};

} // namespace

void buildDipDemoScene(SceneContext& context) {
    context.screenshot = engine::saveWindowScreenshot;
    GameManager::Instance().currentStep.setValue(0);

    TankRig rig = buildTankRig();
    engine::RectTransform& canvas = engine::UiKit::canvas("DipDemoCanvas");
    PourHud hud = buildPourHud(canvas);
    engine::RectTransform& resultsCanvas = engine::UiKit::canvas("ResultsCanvas", 1);
    const ResultsScreen results = ResultsScreen::build(resultsCanvas);
    auto& evaluator = rig.tank->addComponent<EvaluateResult>();
    evaluator._colorFillManager = hud.colorFill;
    results.bind(evaluator._onEvaluateComplete);
    // The pour's displays make way for the results as the scoring starts.
    engine::GameObject* pourDisplays = &hud.root->gameObject();
    engine::GameObject* resultDisplays = &resultsCanvas.gameObject();
    resultDisplays->setActive(false);
    evaluator._onEvaluate.bind([pourDisplays, resultDisplays] {
        pourDisplays->setActive(false);
        resultDisplays->setActive(true);
    });
    rig.tank->setActive(true); // first: the object finds the solver and the evaluator when it wakes

    PaintableRig object = buildPaintableRig(rig);
    object.loader->_coinEarned = results.reward;
    rig.tank->addComponent<DipDemoDirector>(rig, hud, object, context.dyePicture);
}
