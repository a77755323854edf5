// pour_hud — the pour's displays during a held pour, without the GPU: every frame one frame of
// pouring is credited to the current colour, the pour-time bar lays out its segments, the turn
// list and swatch rows line up and the UI pass lays out and batches the HUD. Against a baseline
// of the same frame with the HUD's canvas off (the bar's layout and the rows still run, the UI
// pass draws nothing), so the difference is what showing the HUD costs; and the heap
// allocations of a steady frame (the target is none).
//
//   BM_PourHud_Hidden    the frame with the HUD's canvas switched off (baseline)
//   BM_PourHud_Pouring   the frame with the HUD shown and the pour credited
#include "support/AllocationCounter.h"

#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiRenderer.h"
#include "painting/ColorFillUIManager.h"
#include "scene/PourHud.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

std::string assetsDir() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets").string();
}

// Five colours poured in six turns: more than any shipped stage.
std::shared_ptr<PaintableObject> busyStage() {
    auto stage = std::make_shared<PaintableObject>();
    stage->targetColors = {{{0.9f, 0.2f, 0.3f, 1.0f}, 2.0f}, {{0.2f, 0.4f, 0.9f, 1.0f}, 1.0f}, {{1.0f, 0.8f, 0.2f, 1.0f}, 1.0f},
                           {{0.3f, 0.8f, 0.5f, 1.0f}, 1.0f}, {{0.6f, 0.3f, 0.8f, 1.0f}, 1.0f}};
    stage->colorTurns = {0, 1, 2, 3, 4, 0};
    return stage;
}

void runFrames(benchmark::State& state, bool shown) {
    engine::Font::addSearchPath(assetsDir() + "/fonts");
    engine::Screen::setSize({540.0f, 960.0f});
    engine::Application app;
    engine::Input::install(app);
    engine::UiEventSystem::install(app);
    engine::UiRenderer::install(app);
    auto manager = std::make_shared<GameManager>();
    manager->setPaintableObjects({busyStage()});
    engine::Resources::add<GameManager>("GameManager", manager);
    GameManager& gm = GameManager::Instance();

    PourHud hud = buildPourHud(engine::UiKit::canvas("HudCanvas"));
    app.frame(1 / 60.0); // the bars take their widths
    hud.setupForStage();
    hud.colorFill->startCalculatingWidth();
    hud.root->gameObject().getComponent<engine::Canvas>()->setEnabled(shown);
    gm.currentStep.setValue(3); // some turns done: ticks, covers and a selection on screen
    const engine::Color pouring = gm.currentPaintableObject().targetColors[3].color;
    for (int i = 0; i < 120; ++i) { // glyphs rasterised, memory reserved
        hud.colorFill->addTimeOnColor(pouring);
        app.frame(1 / 60.0);
    }

    const long long allocationsBefore = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        hud.colorFill->addTimeOnColor(pouring);
        app.frame(1 / 60.0);
        ++frames;
    }
    const long long allocations = bench::allocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["quads"] = engine::UiRenderer::lastFrame().quads;
}

void BM_PourHud_Hidden(benchmark::State& state) { runFrames(state, false); }
void BM_PourHud_Pouring(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_PourHud_Hidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PourHud_Pouring)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
