#include "scene/ResultsDemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/routine/Routine.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "economy/CoinEarned.h"
#include "painting/Evaluation.h"
#include "scene/ResultsScreen.h"
#include "scene/ScreenBackdrop.h"

#include <algorithm>

using namespace engine;

namespace {

// A VIP order of three colours: the surface well covered (or as --set demo.fill says), one colour
// poured too long.
Evaluation demoEvaluation() {
    Evaluation e;
    e.fillRatio = std::clamp(Settings::global().getFloat("demo.fill", 82.4f), 0.0f, 100.0f);
    e.addColorAndRatio({0.96f, 0.36f, 0.42f, 1.0f}, 1.08f);
    e.addColorAndRatio({0.25f, 0.55f, 0.98f, 1.0f}, 0.93f);
    e.addColorAndRatio({1.0f, 0.82f, 0.18f, 1.0f}, 1.62f);
    return e;
}

// Stands in for the evaluator: delivers the order's score half a second in.
class DemoScorer : public Component {
public:
    EvaluateEvent _onEvaluateComplete;

protected:
    void start() override { startRoutine(*this, scoreSoon()); }

private:
    Routine scoreSoon() {
        co_await waitSeconds(0.5);
        _onEvaluateComplete.invoke(demoEvaluation());
    }
};

} // namespace

void buildResultsDemoScene(SceneContext& context) {
    context.screenshot = saveWindowScreenshot;
    RectTransform& canvas = UiKit::canvas("ResultsCanvas");
    addScreenBackdrop(canvas);
    const ResultsScreen screen = ResultsScreen::build(canvas);
    screen.reward->isVip = true;
    screen.bind(canvas.gameObject().addComponent<DemoScorer>()._onEvaluateComplete);
}
