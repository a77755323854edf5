#pragma once
// The game's scene: every persistent and per-stage object of play, wired as an editor would.
#include "scene/SceneCatalog.h"

void buildGameScene(SceneContext& context);
