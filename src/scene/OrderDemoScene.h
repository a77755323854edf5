#pragma once
// The order-demo scene: the current stage's order on the phone: the phone comes in, the bubbles
// arrive, the send button pops in and a tap sends the answer (headless, the demo taps it through
// the input path). With `--set demo.ending=true` the ending screen follows: its prompt fades in and
// a tap slides to a stand-in lootbox screen. `--set demo.stage=N` plays stage number N's order (-1, the default: the saved stage).
#include "scene/SceneCatalog.h"

void buildOrderDemoScene(SceneContext& context);
