// tank_view — what drawing the tank costs as the phone's camera sees it: the sky, the body and the
// liquid's surface shader (water, floor, caustics, the dye laid over them) into a portrait
// target, against the same view with the liquid drawn by the plain unlit shader (the dye as it
// is, as the surface was shown before), so the ratio is the surface shader's own price.
//
// Columns: the target's size; median ms of 15 draws bracketed by glFinish for the shipped
// surface and for the unlit baseline; their ratio. Run it by hand: it prints a table and never
// fails. Set LP_NUM_THREADS to see another core count (CI machines have 2).
#include "support/BenchWindow.h"

#include "app/AssetPaths.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/window/Window.h"
#include "fluid/FluidConfig.h"
#include "scene/TankRig.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double medianDrawMs(engine::Camera& camera) {
    std::vector<double> ms;
    engine::Renderer::render(camera); // warm-up: programs linked, targets made
    engine::Graphics::finish();
    for (int i = 0; i < 15; ++i) {
        const auto t0 = Clock::now();
        engine::Renderer::render(camera);
        engine::Graphics::finish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The view of a tank with some paint on it, drawn with the liquid's shader `surfaceShader`.
double viewMs(int width, int height, const char* surfaceShader) {
    engine::Application app;
    auto config = std::make_shared<FluidConfig>();
    config->simResolution = 128;
    config->dyeResolution = 256;
    engine::Resources::add<FluidConfig>("FluidConfig", config);
    TankRig rig;
    app.loadScene([&] {
        rig = buildTankRig();
        if (std::string(surfaceShader) != "Pourtide/TankSurface")
            rig.tank->getComponent<engine::MeshRenderer>()->setSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::find(surfaceShader), "Liquid"));
        rig.tank->setActive(true);
    });
    app.frame(1.0 / 60.0);
    rig.simulation->startSimulation();
    rig.simulation->splat({0.9f, 0.3f, 0.4f, 1.0f}, {0.4f, 0.6f}, {0.0f, 0.0f});
    rig.camera->setTargetTexture(
        std::make_shared<engine::RenderTexture>(width, height, engine::RenderTextureFormat::RGBA8, "view", true));
    return medianDrawMs(*rig.camera);
}

} // namespace

int main() {
    const auto window = openBenchWindow("tank_view");
    if (!window) return 1;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("tank_view (LP_NUM_THREADS=%s)\n", threads ? threads : "all");
    std::printf("%-10s %12s %12s %7s\n", "view", "surface ms", "unlit ms", "ratio");
    for (const auto& [w, h] : {std::pair{270, 480}, std::pair{540, 960}, std::pair{1080, 1920}}) {
        const double surface = viewMs(w, h, "Pourtide/TankSurface");
        const double unlit = viewMs(w, h, "Pourtide/Unlit");
        std::printf("%4dx%-5d %12.2f %12.2f %7.2f\n", w, h, surface, unlit, surface / unlit);
    }
    return 0;
}
