#pragma once
// The bars demo: the tank in the game's camera under the pour's displays, for the stage with the
// most colour turns. A script pours each turn for a set time (splatting the turn's colour and
// crediting the pour-time bar as a held finger would), moves to the next turn, then stirs; the
// whole run takes about 7 s (--frames 420 at 60 frames a second). --screenshot writes the window.
#include "scene/SceneCatalog.h"

void buildBarsDemoScene(SceneContext& context);
