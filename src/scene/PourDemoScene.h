#pragma once
// The pour demo: the game's INGAME state on the stage with the most colour turns, from the first
// turn to stirring, under the pour's displays. Every finger goes the game's way: the window's
// mouse, or a replayed --script, enters Input, and the camera's ray finds the tank. Headless
// without a script nothing pours; --screenshot writes the window.
#include "scene/SceneCatalog.h"

void buildPourDemoScene(SceneContext& context);
