// pour_frame — one frame of a finger held on the tank, on the game's real path: the pointer event
// through Input, the camera's ray into the tank's one hit buffer, the splatter's splat, the time
// credited on the pour-time bar and the bar's per-frame layout (and, while stirring, the stick
// following the finger). The fluid is started and then stopped, so splats are written but the
// solver's step is left out. Each row gives the frame's CPU time and its heap allocations (the
// target is none), against an idle frame of the same scene (no finger down) in the same process.
// Nothing is drawn. Run it by hand: it prints and never fails.
#include "support/AllocationCounter.h"
#include "support/BenchWindow.h"

#include "app/AssetPaths.h"
#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Shader.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiKit.h"
#include "engine/window/Window.h"
#include "fluid/FluidConfig.h"
#include "scene/GameStartup.h"
#include "scene/PourHud.h"
#include "scene/PourRig.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

enum class Finger { None, Pouring, Stirring };

void runFrames(benchmark::State& state, Finger finger) {
    engine::Application app;
    engine::Screen::setSize({540.0f, 960.0f});
    engine::Input::install(app);
    engine::UiEventSystem::install(app);
    std::string error;
    if (!loadGameContent(defaultAssetsDir(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto config = std::make_shared<FluidConfig>();
    config->simResolution = 64;
    config->dyeResolution = 64;
    engine::Resources::removeAll<FluidConfig>();
    engine::Resources::add<FluidConfig>("FluidConfig", config);

    GameManager& gm = GameManager::Instance();
    TankRig tank;
    PourRig rig;
    app.loadScene([&] {
        tank = buildTankRig();
        tank.camera->setPixelSize(engine::Screen::size());
        PourHud hud = buildPourHud(engine::UiKit::canvas("HudCanvas"));
        rig = buildPourRig(tank, hud.colorFill);
        wirePourHooks(rig);
        bindPourHudToGameState(hud);
        tank.tank->setActive(true);
    });
    app.frame(1 / 60.0);
    gm.gameState.setValue(GameState::ORDER);
    gm.gameState.setValue(GameState::INGAME);
    tank.simulation->stopSimulation(); // splats still written; no step
    if (finger == Finger::Stirring) gm.currentStep.setValue(gm.maxSteps());

    // A finger circling the tank's middle, moving several pixels every frame.
    auto at = [&](long long frame) {
        const float a = static_cast<float>(frame) * 0.05f;
        const glm::vec3 world(0.6f * std::cos(a), 0.0f, 0.6f * std::sin(a));
        return glm::vec2(tank.camera->worldToScreenPoint(world));
    };
    long long frame = 0;
    if (finger != Finger::None) engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Down, 0, at(frame)});
    for (int i = 0; i < 120; ++i) { // past starts, first layouts and reserves
        if (finger != Finger::None) engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Move, 0, at(++frame)});
        app.frame(1 / 60.0);
    }

    const long long allocationsBefore = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        if (finger != Finger::None) engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Move, 0, at(++frame)});
        app.frame(1 / 60.0);
        ++frames;
    }
    const long long allocations = bench::allocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["pour_held"] = rig.drawController->hasStarted() ? 1 : 0; // the finger is on the tank
}

void BM_IdleFrame(benchmark::State& state) { runFrames(state, Finger::None); }
void BM_HeldFingerPouring(benchmark::State& state) { runFrames(state, Finger::Pouring); }
void BM_HeldFingerStirring(benchmark::State& state) { runFrames(state, Finger::Stirring); }

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeldFingerPouring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeldFingerStirring)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const auto window = openBenchWindow("pour_frame");
    if (!window) return 1;
    engine::Font::addSearchPath(defaultAssetsDir() + "/fonts");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
