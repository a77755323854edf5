#include "scene/GameScene.h"

void buildGameScene(SceneContext&) {}
