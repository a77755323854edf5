#include "scene/GameScene.h"

#include "monetisation/ThirdPartiesSetup.h"

void buildGameScene(SceneContext&) {
    addThirdParties();
}
