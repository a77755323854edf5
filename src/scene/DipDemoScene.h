#pragma once
// DipDemoScene — one stage's object from pour to results: a scripted pour of the current stage's
// colours and a stir (or the picture given with --dye), the dip, the scoring and a result card.
#include "scene/SceneCatalog.h"

void buildDipDemoScene(SceneContext& context);
