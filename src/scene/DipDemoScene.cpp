#include "scene/DipDemoScene.h"

#include "core/GameManager.h"
#include "economy/CoinEarned.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "painting/ColorFillUIManager.h"
#include "painting/EvaluateResult.h"
#include "painting/PaintableObjectLoader.h"
#include "scene/PaintableRig.h"
#include "scene/PourSetup.h"
#include "scene/ResultsScreen.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace {

constexpr float ORDER_SECONDS = 1.5f;  // the preview pulses, as while the customer's order is read
constexpr float TURN_SECONDS = 3.2f;
constexpr float LIFT_SECONDS = 0.2f;   // between strokes, as a finger lifts and comes down again
constexpr float STIR_SECONDS = 2.2f;
constexpr float STIR_WAIT = 4.0f;      // a replayed pour: how long to wait for its stir after the last colour

// Plays one stage through the game's states: the order, the pour (a finger scripted over the
// tank, a recorded one from --script, or a dye picture), the dip, the results.
class DipDemoDirector : public engine::Component {
public:
    DipDemoDirector(TankRig rig, PourHud hud, bool replaying, std::shared_ptr<engine::Texture2D> dyePicture)
        : rig_(rig), hud_(hud), replaying_(replaying), dyePicture_(std::move(dyePicture)) {}

protected:
    void start() override { engine::startRoutine(*this, play()); }

private:
    engine::Routine play() {
        GameManager& gm = GameManager::Instance();
        gm.gameState.setValue(GameState::ORDER);
        // A recording starts with its first frame, as the pour demo recorded it: no time for the order.
        if (!replaying_) co_await engine::waitSeconds(ORDER_SECONDS);
        gm.gameState.setValue(GameState::INGAME);
        co_await engine::nextFrame();

        if (dyePicture_) {
            rig_.simulation->setDefaultTexture(dyePicture_);
            rig_.simulation->resetRenderTextures();
            // A picture stands for the whole pour: every turn gets an equal share of the time.
            const PaintableObject& stage = gm.currentPaintableObject();
            for (int32_t turn : stage.colorTurns)
                for (int f = 0; f < 60; ++f) hud_.colorFill->addTimeOnColor(stage.targetColors[static_cast<std::size_t>(turn)].color);
            while (gm.currentStep.value() < gm.maxSteps()) gm.proceedStep();
        } else if (replaying_) {
            auto poured = [&gm] { return gm.currentStep.value() >= gm.maxSteps(); };
            co_await engine::waitUntil(poured);
            const int stirStep = gm.maxSteps() + 1;
            for (float t = 0.0f; t < STIR_WAIT && gm.currentStep.value() < stirStep; t += engine::Time::deltaTime())
                co_await engine::nextFrame();
        } else {
            // Each lift is the next step: the colour turns, then one stroke that stirs.
            while (gm.currentStep.value() <= gm.maxSteps()) {
                const int step = gm.currentStep.value();
                const bool stirring = step == gm.maxSteps();
                const float seconds = stirring ? STIR_SECONDS : TURN_SECONDS;
                for (float t = 0.0f; t < seconds; t += engine::Time::deltaTime()) {
                    finger(t == 0.0f ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Move,
                           stirring ? stirPoint(t) : pourPoint(step, t));
                    co_await engine::nextFrame();
                }
                finger(engine::PointerEvent::Kind::Up, last_);
                co_await engine::waitSeconds(LIFT_SECONDS);
            }
        }
        gm.gameState.setValue(GameState::EVLAUATE);
    }

    // Each turn swirls outward from its own spot, as a finger circling there would.
    static glm::vec2 pourPoint(int step, float t) {
        const float a = t * 5.0f + static_cast<float>(step) * 2.1f;
        const float spot = static_cast<float>(step) * 2.4f;
        const glm::vec2 centre = glm::vec2(0.5f) + 0.1f * glm::vec2(std::cos(spot), std::sin(spot));
        const float radius = 0.02f + 0.3f * t / TURN_SECONDS;
        return centre + radius * glm::vec2(std::cos(a), std::sin(a));
    }

    // A figure of eight across the middle of the field, where the object's film lies.
    static glm::vec2 stirPoint(float t) {
        const float a = glm::two_pi<float>() * t / STIR_SECONDS;
        return glm::vec2(0.5f) + glm::vec2(0.2f * std::sin(a), 0.12f * std::sin(2.0f * a));
    }

    // The script drives the same path as a mouse: screen points through the real input queue.
    void finger(engine::PointerEvent::Kind kind, glm::vec2 fluid) {
        last_ = fluid;
        const glm::vec3 world((fluid.x - 0.5f) * TankRig::TANK_SIZE, 0.0f, (fluid.y - 0.5f) * TankRig::TANK_SIZE);
        engine::Input::handlePointerEvent({kind, 0, glm::vec2(rig_.camera->worldToScreenPoint(world))});
    }

    TankRig rig_;
    PourHud hud_;
    bool replaying_;
    std::shared_ptr<engine::Texture2D> dyePicture_;
    glm::vec2 last_{0.5f};
};

} // namespace

void buildDipDemoScene(SceneContext& context) {
    context.screenshot = engine::saveWindowScreenshot;
    GameManager& gm = GameManager::Instance();
    gm.currentStep.setValue(0);

    const PourSetup pour = buildPourSetup(engine::UiKit::canvas("DipDemoCanvas"));
    const TankRig& tank = pour.tank;
    engine::RectTransform& resultsCanvas = engine::UiKit::canvas("ResultsCanvas", 1);
    const ResultsScreen results = ResultsScreen::build(resultsCanvas);
    EvaluateResult& evaluator = addEvaluator(pour);
    results.bind(evaluator._onEvaluateComplete);
    // The results come up as the scoring starts (the pour's displays leave with RESULTS).
    engine::GameObject* resultDisplays = &resultsCanvas.gameObject();
    resultDisplays->setActive(false);
    evaluator._onEvaluate.bind([resultDisplays] {
        resultDisplays->setActive(true);
        GameManager::Instance().gameState.setValue(GameState::RESULTS);
    });
    tank.tank->setActive(true); // first: the object finds the solver and the evaluator when it wakes

    PaintableRig object = buildPaintableRig(tank);
    object.loader->_coinEarned = results.reward;
    wirePaintableHooks(object);

    tank.tank->addComponent<DipDemoDirector>(tank, pour.hud, context.replaying, context.dyePicture);
}
