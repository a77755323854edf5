#pragma once
// The UI gallery: a screen of the UI's pieces as the game dresses them (cards, buttons, switches,
// text sizes, a fill bar, stars) with the loading cover over it. Headless it holds the cover half
// faded in for the screenshot; in a window the pieces respond and PLAY runs the cover through.
#include "scene/SceneCatalog.h"

void buildUiGalleryScene(SceneContext& context);
