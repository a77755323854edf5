#include "scene/PourDemoScene.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/ui/UiKit.h"
#include "scene/PourSetup.h"

#include <algorithm>

namespace {

// Walks the stage loop up to the pour once every part has had its first frame (the bars take
// their widths then), as the order's answer on the phone would.
class EnterThePour : public engine::Component {
protected:
    void update() override {
        GameManager& gm = GameManager::Instance();
        gm.gameState.setValue(GameState::ORDER);
        gm.gameState.setValue(GameState::INGAME);
        setEnabled(false);
    }
};

} // namespace

void buildPourDemoScene(SceneContext& context) {
    context.screenshot = engine::saveWindowScreenshot;
    GameManager& gm = GameManager::Instance();
    const auto& stages = gm.paintableObjects();
    const auto most = std::max_element(stages.begin(), stages.end(), [](const auto& a, const auto& b) {
        return a->colorTurns.size() < b->colorTurns.size();
    });
    gm.stageNumber = static_cast<int>(most - stages.begin()); // in memory only: the demo saves no progress
    gm.currentStep.setValue(0);

    const PourSetup pour = buildPourSetup(engine::UiKit::canvas("HudCanvas"));
    pour.tank.tank->setActive(true);
    engine::GameObject::create("EnterThePour").addComponent<EnterThePour>();
}
