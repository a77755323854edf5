#include "scene/GameScene.h"

#include "core/OnGameStateChange.h"
#include "scene/AddThirdParties.h"
#include "scene/PaintableRig.h"
#include "scene/TankRig.h"
#include "screens/LoadingCover.h"

namespace {

// The tank's scene hooks: a fresh liquid for every stage's title, the solver running from the
// first pour on.
void wireTank(const TankRig& rig) {
    FluidSimulation* sim = rig.simulation;
    auto& hooks = engine::GameObject::create("TankStateHooks", &rig.tank->transform());
    auto& onTitle = hooks.addComponent<OnGameStateChange>();
    onTitle._gameState = GameState::TITLE;
    onTitle._onGameStateMatch.bind([sim] { sim->resetRenderTextures(); });
    auto& onPour = hooks.addComponent<OnGameStateChange>();
    onPour._gameState = GameState::INGAME;
    onPour._onGameStateMatch.bind([sim] { sim->startSimulation(); });
}

} // namespace

void buildGameScene(SceneContext&) {
    // The persistent objects first, in the order the first scene brings them up.
    LoadingCover::build();
    addThirdParties();

    TankRig rig = buildTankRig();
    wireTank(rig);
    rig.tank->setActive(true);
    wirePaintableHooks(buildPaintableRig(rig));
}
