#pragma once
// The results-demo scene: the result screen playing one scored order from start to end (stars,
// checks, the fill bar, the coins flying to the wallet).
#include "scene/SceneCatalog.h"

void buildResultsDemoScene(SceneContext& context);
