#pragma once
// The fluid demo: the tank seen from above. Headless, a script pours three colours along strokes
// and then stirs (about 7 s of play: run it with --frames 480 or more); in a window the mouse
// pours, each release moving on to the next colour and, after the third, to stirring. Its
// --screenshot writes the dye target, not the window.
#include "scene/SceneCatalog.h"

void buildFluidDemoScene(SceneContext& context);
