#pragma once
// The shop-demo scene: the lootbox screen after a stage (its saved progress from
// `--set demo.lootbox=PERCENT`), and, once the player has left it, the tank shop over the tank
// (`--set demo.shop=true` opens the shop at once; `--set demo.coins=N` sets the wallet). The
// settings file's -1 keeps what the data directory holds.
#include "scene/SceneCatalog.h"

void buildShopDemoScene(SceneContext& context);
